/*
 * Fills a folder with what a run of the collector needs and starts the engine it queries.
 * copyProgramFolder lays the folder down, the three builders only return bytes, and
 * writeFolderFile puts such bytes on disk under the name the caller picks. startDemo has to come
 * before engineList, because the port is known only once the engine is up. The engine list and the
 * task list are tied by the number 5: TYPEID in the one must equal ENGINETYPE in the other.
 */
#include "run_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "gbk_text.h"

namespace lorvik::test {

// The program folder: the built one's data, libraries and collector (no other programs).
bool copyProgramFolder(const QString& from, const QString& to) {
  // Compared with the whole relative path, so only files directly in the program folder are left
  // out; a file of the same name in a subfolder is still copied.
  const QStringList otherPrograms{"lorvikmain", "lorvik-demo-engine", "shp-extract", "twe-keywords",
                                  "lorvikcookieget"};
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = QDir(from).relativeFilePath(path);
    // Relative paths use "/" as separator, so the prefix matches everything below log. Logs and a
    // task list already in the source folder must not leak into the new run.
    if (otherPrograms.contains(relative) || relative.startsWith(QLatin1String("log/")) ||
        relative == QLatin1String("0renwu.xml"))
      continue;
    // QFile::copy creates no folders, so the parent has to exist first. A failed mkpath is not
    // tested here: it shows as the failed copy on the next step.
    QDir().mkpath(QFileInfo(QDir(to).filePath(relative)).path());
    // QFile::copy does not overwrite, so a target that already holds one of these files gives
    // false. What was copied before the failure stays in place.
    if (!QFile::copy(path, QDir(to).filePath(relative))) return false;
  }
  // The loop skips everything below log, so the folder is made here; mkpath also gives true when
  // it exists.
  return QDir(to).mkpath(QStringLiteral("log"));
}

QByteArray engineList(int port) {
  const QString host = QStringLiteral("127.0.0.1:%1").arg(port);
  const QString xml =
      QStringLiteral(
          "<?xml version=\"1.0\" "
          "encoding=\"GBK\"?>\n<RECORDS>\n<RECORD><ID>9</ID><ENGINENAME>演示搜索</ENGINENAME>"
          "<ENTRYURL1>%1/s?q=[keyword]&amp;field=title&amp;page=0</ENTRYURL1>"
          "<ENTRYURL2>%1/s?q=[keyword]&amp;field=full&amp;page=0</ENTRYURL2>"
          "<KEYWORDGBTOUTF8>0</KEYWORDGBTOUTF8><KEYWORDTOHEX>1</KEYWORDTOHEX><CHARSET>gbk</CHARSET>"
          "<HEADERNAME></HEADERNAME><HEADERVALUE></HEADERVALUE><ERRORHTML></ERRORHTML>"
          "<TYPEID>5</TYPEID><TYPENAME>演示</TYPENAME><CYCLETAG>&lt;div class=\"result\"&gt;</CYCLETAG>"
          "<PAGERULE>page=0</PAGERULE><PAGERULEHEADER>%1</PAGERULEHEADER><MAXNEXTPAGECOUNT>9</"
          "MAXNEXTPAGECOUNT>"
          "<MAXSINGLEPAGERECORDCOUNT>20</MAXSINGLEPAGERECORDCOUNT><MAXWAITTIME>0</MAXWAITTIME><ISVALID>1</"
          "ISVALID>"
          "<USESECONDSEARCH>1</USESECONDSEARCH><COOKIE></COOKIE><USER></USER>"
          "<MAXCHANGEUSERPAGENUM>100000</MAXCHANGEUSERPAGENUM></RECORD>\n</RECORDS>\n")
          .arg(host);
  // The declaration names GBK and the engine's names are Chinese, so UTF-8 bytes here would
  // contradict it.
  return lorvik::taskmanager::to_gbk(xml);
}

QByteArray settings() {
  // The text is plain ASCII, which has the same bytes in GBK, so the declaration holds without a
  // conversion.
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<sysconfig><!-- the first child is not read -->"
      "<max_searchtask_num>50</max_searchtask_num>"
      "<timeinterval>0</timeinterval><taskinitruntime>0</taskinitruntime><taskthreshold>0</taskthreshold>"
      "<nextpagenum>0</nextpagenum><outputtype>excel</outputtype><maxruleresultcount>200</maxruleresultcount>"
      "<webproxylist></webproxylist><GatherID>1</GatherID><FullTextThreadNum>3</FullTextThreadNum>"
      "<MinTitleLength>4</MinTitleLength><MinTextLength>100</MinTextLength><Maintextflag>0</Maintextflag>"
      "<Enabled>1</Enabled><usagecountserver></usagecountserver><spreadsheet>none</spreadsheet></"
      "sysconfig>\n");
}

QByteArray taskList(const QList<RunTask>& tasks) {
  QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n");
  for (const RunTask& t : tasks) {
    // The three-argument arg() replaces in one pass, so a "%1" inside a name stays as it is. The
    // texts are not escaped: they must not contain "&" or "<".
    xml +=
        QStringLiteral(
            "<RECORD><ID>%1</ID><TOPICNAME>%2</TOPICNAME><ENGINETYPE>5</ENGINETYPE><TOPICTEXT>%3</TOPICTEXT>"
            "<GATHERTYPE>0</GATHERTYPE><STATE>1</STATE><FILTERDICT></FILTERDICT><GATHERDAYNUM>7</"
            "GATHERDAYNUM>"
            "<SEARCHFIELD>1</SEARCHFIELD></RECORD>\n")
            .arg(t.id, t.name, t.words);
  }
  return (xml + QStringLiteral("</RECORDS>\n")).toUtf8();
}

std::unique_ptr<demo::DemoEngine> startDemo(int delayMs) {
  demo::DemoEngineOptions options;
  options.port = 0;
  options.seed = 7;
  options.pages = 2;
  options.itemsPerPage = 10;
  options.delayMs = delayMs;
  auto engine = std::make_unique<demo::DemoEngine>(options);
  // qFatal ends the process, so a returned engine has been started and callers need no null check.
  if (!engine->start()) qFatal("demo engine: %s", engine->error().c_str());
  return engine;
}

bool writeFolderFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  QFile f(QDir(folder).filePath(name));
  // Truncation leaves no tail of a longer earlier file. write() gives the count it took or -1, so
  // a short write counts as a failure too.
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace lorvik::test

// lorvikmain: the task manager window program. Works on the task list of its program folder and
// starts the collector there: the folder it lies in when that is a program folder (the build
// tree's app/), else the user's own folder ($XDG_DATA_HOME/lorvik, or --folder DIR), made from
// the installed data on first start.
#include <QApplication>
#include <QMessageBox>

#include <filesystem>
#include <string>

#include "app_text.h"
#include "desktop_actions.h"
#include "form1.h"
#include "qt_translations.h"
#include "program_options.h"
#include "user_folder.h"

namespace {

namespace userfolder = lorvik::userfolder;

// The program folder, or an empty path with problem set.
std::filesystem::path choose_folder(const std::string& folderOption, std::string& problem) {
  const std::filesystem::path own = userfolder::program_dir();
  std::filesystem::path folder;
  if (!folderOption.empty()) {
    std::error_code error;
    folder = std::filesystem::absolute(folderOption, error);
  } else if (userfolder::is_program_folder(own)) {
    return own;
  } else {
    folder = userfolder::default_folder();
  }
  const std::filesystem::path shipped = userfolder::shipped_data_dir();
  if (!shipped.empty() && !folder.empty()) {
    const userfolder::Preparation prepared = userfolder::prepare(folder, shipped);
    if (!prepared.ok) problem = prepared.message;
  } else if (!userfolder::is_program_folder(folder)) {
    problem = folder.string() + " is not a program folder and no installed data was found to make one";
  }
  return problem.empty() ? folder : std::filesystem::path();
}

}  // namespace

int main(int argc, char* argv[]) {
  std::string folder;
  lorvik::ProgramOptions options("lorvikmain",
                                 "The task manager: keeps the search tasks and starts the collector.");
  options.value("--folder", "DIR", "program folder to work in (made from the installed data if needed)",
                folder);
  options.epilogue(
      "Without --folder the program folder is the folder of this program when it is one, else\n"
      "$XDG_DATA_HOME/lorvik (default ~/.local/share/lorvik). Qt's own options (-platform, -style, ...)\n"
      "are accepted too.");
  // --help, --version and unknown "--" options are answered before any window system is
  // touched; single-dash options are Qt's, and the strict check of what Qt leaves waits until
  // it has taken its own out of argv.
  if (auto exitCode = options.parse(argc, argv, lorvik::ProgramOptions::Unknown::IgnoreSingleDash))
    return *exitCode;
  QApplication app(argc, argv);
  if (auto exitCode = options.parse(argc, argv)) return *exitCode;
  QApplication::setApplicationName(QStringLiteral("lorvikmain"));
  QApplication::setApplicationVersion(QStringLiteral(LORVIK_VERSION));
  // The default locale is the system's until the program sets another.
  lorvik::taskmanager::install_qt_translations(app, QLocale());

  std::string problem;
  const std::filesystem::path programDir = choose_folder(folder, problem);
  if (programDir.empty()) {
    QMessageBox::critical(nullptr, lorvik::taskmanager::apptext::kProductTitle,
                          QString::fromStdString(problem));
    return 1;
  }
  lorvik::taskmanager::SystemDesktopActions desktop;
  const lorvik::taskmanager::ProgramContext context{QString::fromStdString(programDir.string()), &desktop};
  TForm1 form1(context);
  form1.show();
  return QApplication::exec();
}

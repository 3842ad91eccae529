// Making a user's program folder from the shipped data and bringing it up to date: what is
// copied, refreshed and kept, the owner-only modes, and where the folder lies.
#include "user_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lorvik::userfolder {
namespace {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "lorvik-user-folder-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

unsigned mode_of(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

class UserFolder : public ::testing::Test {
 protected:
  UserFolder() : shipped(root.path / "share"), folder(root.path / "home/.local/share/lorvik") {
    fs::create_directories(shipped / "dict");
    write(shipped / "serverconfig.xml", "<sysconfig>1</sysconfig>");
    write(shipped / "engine.xml", "<RECORDS>1</RECORDS>");
    write(shipped / "0renwu.xml", "<RECORDS/>");
    write(shipped / "sitelist.txt", "// sites\n");
    write(shipped / "dict/chngbk.dct", "big dictionary");
  }

  TempDir root;
  fs::path shipped;
  fs::path folder;
};

TEST_F(UserFolder, FirstStartCopiesTheTopLevelFilesOwnerOnly) {
  const Preparation first = prepare(folder, shipped);
  ASSERT_TRUE(first.ok) << first.message;
  EXPECT_TRUE(first.created);
  EXPECT_EQ(sorted(first.copied), sorted({"serverconfig.xml", "engine.xml", "0renwu.xml", "sitelist.txt"}));
  EXPECT_EQ(mode_of(folder), 0700u);
  EXPECT_EQ(mode_of(folder / "serverconfig.xml"), 0600u);
  EXPECT_EQ(mode_of(folder / "engine.xml"), 0600u);
  EXPECT_EQ(mode_of(folder / "0renwu.xml"), 0644u);
  EXPECT_EQ(read(folder / "engine.xml"), "<RECORDS>1</RECORDS>");
  EXPECT_TRUE(fs::is_directory(folder / "log"));
  EXPECT_FALSE(fs::exists(folder / "dict")) << "the dictionary is read where it is installed";
  EXPECT_TRUE(is_program_folder(folder));

  // A second start of the same install changes nothing.
  const Preparation second = prepare(folder, shipped);
  ASSERT_TRUE(second.ok) << second.message;
  EXPECT_FALSE(second.created);
  EXPECT_TRUE(second.copied.empty() && second.refreshed.empty() && second.kept.empty());
}

TEST_F(UserFolder, NewerInstallRefreshesUneditedFilesAndKeepsEditedOnes) {
  ASSERT_TRUE(prepare(folder, shipped).ok);
  write(folder / "serverconfig.xml", "<sysconfig>mine</sysconfig>");  // the user's own settings
  fs::remove(folder / "sitelist.txt");                                // deleted by the user

  // A newer install changes the configuration, the engines and the site list.
  write(shipped / "serverconfig.xml", "<sysconfig>2</sysconfig>");
  write(shipped / "engine.xml", "<RECORDS>2</RECORDS>");
  write(shipped / "sitelist.txt", "// sites 2\n");
  write(shipped / "cookie_sina.xml", "<RECORDS/>");
  const Preparation update = prepare(folder, shipped);
  ASSERT_TRUE(update.ok) << update.message;
  EXPECT_EQ(update.refreshed, std::vector<std::string>{"engine.xml"});
  EXPECT_EQ(update.kept, std::vector<std::string>{"serverconfig.xml"});
  EXPECT_EQ(sorted(update.copied), sorted({"sitelist.txt", "cookie_sina.xml"}));
  EXPECT_EQ(read(folder / "engine.xml"), "<RECORDS>2</RECORDS>");
  EXPECT_EQ(mode_of(folder / "engine.xml"), 0600u);
  EXPECT_EQ(mode_of(folder / "cookie_sina.xml"), 0600u);
  EXPECT_EQ(read(folder / "serverconfig.xml"), "<sysconfig>mine</sysconfig>");

  // The kept file is reported once per shipped version, and never overwritten later.
  const Preparation again = prepare(folder, shipped);
  ASSERT_TRUE(again.ok) << again.message;
  EXPECT_TRUE(again.kept.empty() && again.refreshed.empty() && again.copied.empty());
  write(shipped / "serverconfig.xml", "<sysconfig>3</sysconfig>");
  const Preparation third = prepare(folder, shipped);
  EXPECT_EQ(third.kept, std::vector<std::string>{"serverconfig.xml"});
  EXPECT_EQ(read(folder / "serverconfig.xml"), "<sysconfig>mine</sysconfig>");
  EXPECT_EQ(read(folder / "engine.xml"), "<RECORDS>2</RECORDS>");
}

// A folder the user made before there was a manifest: differing files are the user's.
TEST_F(UserFolder, FilesWithoutManifestAreTakenAsEdited) {
  fs::create_directories(folder);
  write(folder / "0renwu.xml", "<RECORDS><RECORD/></RECORDS>");
  write(folder / "engine.xml", "<RECORDS>1</RECORDS>");
  const Preparation prepared = prepare(folder, shipped);
  ASSERT_TRUE(prepared.ok) << prepared.message;
  EXPECT_FALSE(prepared.created);
  EXPECT_EQ(prepared.kept, std::vector<std::string>{"0renwu.xml"});
  EXPECT_EQ(read(folder / "0renwu.xml"), "<RECORDS><RECORD/></RECORDS>");
  EXPECT_EQ(sorted(prepared.copied), sorted({"serverconfig.xml", "sitelist.txt"}));
}

TEST_F(UserFolder, FailuresSayWhat) {
  const Preparation noData = prepare(folder, root.path / "absent");
  EXPECT_FALSE(noData.ok);
  EXPECT_NE(noData.message.find("absent"), std::string::npos) << noData.message;

  write(root.path / "plain-file", "x");
  const Preparation notAFolder = prepare(root.path / "plain-file", shipped);
  EXPECT_FALSE(notAFolder.ok);
  EXPECT_NE(notAFolder.message.find("plain-file"), std::string::npos) << notAFolder.message;
}

TEST(UserFolderPlace, FollowsXdgDataHomeAndHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/data/me", "/home/me", "/data/me/lorvik"},
      {nullptr, "/home/me", "/home/me/.local/share/lorvik"},
      {"", "/home/me", "/home/me/.local/share/lorvik"},
      {"relative/dir", "/home/me", "/home/me/.local/share/lorvik"},
  };
  for (const Case& c : cases) {
    if (c.xdg)
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(default_folder(), fs::path(c.folder)) << (c.xdg ? c.xdg : "(unset)");
  }
  if (oldXdg)
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(UserFolderPlace, ShippedDataLiesBesideTheProgramsFolder) {
  TempDir root;
  fs::create_directories(root.path / "usr/bin");
  EXPECT_EQ(shipped_data_dir(root.path / "usr/bin"), fs::path());
  fs::create_directories(root.path / "usr/share/lorvik");
  EXPECT_EQ(shipped_data_dir(root.path / "usr/bin"), root.path / "usr/share/lorvik");
}

TEST(UserFolderPlace, SecretFiles) {
  for (const char* name : {"serverconfig.xml", "engine.xml", "cookie_sina.xml", "cookie_QQ.xml"})
    EXPECT_TRUE(is_secret_file(name)) << name;
  for (const char* name : {"0renwu.xml", "sitelist.txt", "engineruleaes.xml", "cookie_sina.txt", "cookie_"})
    EXPECT_FALSE(is_secret_file(name)) << name;
}

}  // namespace
}  // namespace lorvik::userfolder

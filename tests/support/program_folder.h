// A temporary program folder for tests: created empty (or with the shipped data of the built
// program folder), removed with the object. The working folder can be switched into it.
#pragma once

#include <string>

namespace lorvik::test {

class TempProgramFolder {
 public:
  // withShippedData copies the engine, rule and dictionary files of the built program folder.
  // parentFolder: where the folder is made (empty: the system's temporary folder).
  explicit TempProgramFolder(bool withShippedData = false, const std::string& parentFolder = "");
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  const std::string& path() const { return folder; }
  std::string file(const std::string& name) const { return folder + "/" + name; }
  // Writes bytes as they are.
  void write(const std::string& name, const std::string& bytes) const;
  // Writes UTF-8 text converted to GBK.
  void write_gbk(const std::string& name, const std::string& utf8) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Makes this folder the working folder until the object goes (or leave() is called).
  void enter();
  void leave();

 private:
  std::string folder;
  std::string previousFolder;
};

// The built program folder (<build>/app).
std::string built_program_folder();
// GBK <-> UTF-8 for assertions.
std::string gbk(const std::string& utf8);
std::string utf8(const std::string& gbkText);

}  // namespace lorvik::test

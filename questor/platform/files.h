// File numbers 1 to 5: text files read item by item or line by line and written item by item,
// and fixed-length record files. Names are relative to the game's folder, which is data of its own
// and never the process's current folder, so that two games can run side by side.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "questor/platform/numbers.h"

namespace questor {

enum class FileMode { INPUT, OUTPUT, RECORDS };

// One open file. Text input is read as a stream through a buffer, up to a Ctrl-Z; text output goes
// to a temporary file beside the named one, which replaces it whole only when it is closed. Output
// works inside its folder by name, so that the temporary name fits wherever the file's own fits.
struct OpenFile {
  bool open = false;
  FileMode mode = FileMode::INPUT;
  std::string name;
  int fd = -1;
  // input
  std::vector<char> buffer;
  std::size_t buffer_position = 0, buffer_end = 0;
  bool ended = false;  // the end of the file or a Ctrl-Z was reached
  int read_error = 0;  // errno of a read that failed
  // output
  int folder_fd = -1;  // the folder the file is written in, synced after the rename
  std::string temporary_name, final_name;
  std::string pending;  // written items not yet handed to the system
  int write_error = 0;  // errno of the first write that failed; the file then never replaces the old one
  int column = 1;       // the column of the next item, for print zones
  // records
  int record_length = 0;
};

class Files {
 public:
  static constexpr int COUNT = 5;
  explicit Files(std::string folder = ".") : folder_(std::move(folder)) {}
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;
  // Closes what is still open; output not closed by the program replaces nothing.
  ~Files();

  OpenFile& slot(int number) { return slots_[number - 1]; }
  bool valid_number(int number) const { return number >= 1 && number <= COUNT; }

  // The game's folder, and a file name of the game as a path in it.
  const std::string& folder() const { return folder_; }
  void set_folder(std::string folder) { folder_ = std::move(folder); }
  std::string path_of(const std::string& name) const {
    return !name.empty() && name[0] == '/' ? name : folder_ + "/" + name;
  }

 private:
  std::array<OpenFile, COUNT> slots_{};
  std::string folder_;
};

// The item separator of a write: one blank, then blanks up to the next print zone.
struct NextZone {};
inline constexpr NextZone next_zone{};

}  // namespace questor

// The fixture of the file tests: a platform whose errors are collected, in a folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "questor/platform/platform.h"

namespace questor {

namespace fs = std::filesystem;

class StubHost : public ConsoleHost {
 public:
  std::optional<Key> poll_key(bool) override { return std::nullopt; }
  Key next_key() override { return Key{13, 0}; }
  void between_steps() override { ++steps; }
  bool message_box(std::string_view, std::string_view, bool) override { return true; }
  int steps = 0;
};

// Each test has a folder of its own, the platform's folder; the process's current folder stays.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p.errors.set_handler([this](int code) { codes.push_back(code); });
  }
  void TearDown() override {
    file_close_all(p);
    fs::remove_all(folder_);
  }

  static fs::path make_folder() {
    std::string pattern = (fs::temp_directory_path() / "questor-files-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
    return pattern;
  }
  // A name of the test's folder as a path.
  fs::path at(const std::string& name) const { return folder_ / name; }
  void write_file(const std::string& name, const std::string& bytes) const {
    std::ofstream(at(name), std::ios::binary) << bytes;
  }
  std::string file_bytes(const std::string& name) const {
    std::ifstream in(at(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void open_text(const std::string& bytes) {
    write_file("IN.TXT", bytes);
    file_open(p, 1, "IN.TXT", FileMode::INPUT);
    ASSERT_TRUE(codes.empty());
  }

  fs::path folder_ = make_folder();
  StubHost host;
  Platform p{host, folder_.string()};
  std::vector<int> codes;
};

}  // namespace questor

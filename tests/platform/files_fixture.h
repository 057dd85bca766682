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

// Each test runs in a folder of its own, which is the current folder meanwhile.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "questor-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::current_path(folder_);
    p.errors.set_handler([this](int code) { codes.push_back(code); });
  }
  void TearDown() override {
    file_close_all(p);
    fs::current_path(original_);
    fs::remove_all(folder_);
  }

  static void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void open_text(const std::string& bytes) {
    write_file("IN.TXT", bytes);
    file_open(p, 1, "IN.TXT", FileMode::INPUT);
    ASSERT_TRUE(codes.empty());
  }

  StubHost host;
  Platform p{host};
  std::vector<int> codes;

 private:
  fs::path original_;
  fs::path folder_;
};

}  // namespace questor

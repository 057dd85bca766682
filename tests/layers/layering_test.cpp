// The layers, read from the #include lines of the sources: platform <- state <- engine <- startup
// <- frontends, the adventure writer beside them on the platform alone, and the launcher sharing
// nothing with the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// The folders of the game's code by height; a file may include from its own height or below.
const std::map<std::string, int> GAME_LAYERS = {
    {"questor/platform", 0}, {"questor/state", 1},     {"questor/engine", 2},
    {"questor/startup", 3},  {"questor/frontends", 4},
};

// The layer folder a path lies in ("questor/engine/parser.cpp" -> "questor/engine"), if any.
std::optional<std::string> layer_of(const std::string& path) {
  for (const auto& [folder, height] : GAME_LAYERS)
    if (path.rfind(folder + "/", 0) == 0) return folder;
  return std::nullopt;
}

// What a file of the given folder may not include, or an empty text when the include is fine.
std::string violation(const std::string& file, const std::string& included) {
  bool file_in_launcher = file.rfind("launcher/", 0) == 0;
  bool included_from_launcher = included.rfind("launcher/", 0) == 0;
  if (file_in_launcher != included_from_launcher && (file_in_launcher || included_from_launcher))
    return "the launcher and the game share nothing";
  bool file_in_authoring = file.rfind("questor/authoring/", 0) == 0;
  bool included_from_authoring = included.rfind("questor/authoring/", 0) == 0;
  if (included_from_authoring && !file_in_authoring) return "the game does not build on the adventure writer";
  std::optional<std::string> to = layer_of(included);
  if (file_in_authoring)
    return !to || *to == "questor/platform" ? "" : "the adventure writer stands on the platform alone";
  std::optional<std::string> from = layer_of(file);
  if (from && to && GAME_LAYERS.at(*to) > GAME_LAYERS.at(*from))
    return *from + " includes from " + *to + " above it";
  return "";
}

TEST(LayeringTest, NoFolderIncludesFromOneAboveIt) {
  const fs::path root = SOURCE_ROOT;
  const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
  int files = 0;
  for (const char* top : {"questor", "launcher"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      ++files;
      std::string file = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::smatch m;
      for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, include_line)) {
          std::string why = violation(file, m[1]);
          EXPECT_EQ(why, "") << file << " includes \"" << m[1] << "\"";
        }
    }
  }
  EXPECT_GT(files, 50) << "the sources were found";
}

}  // namespace

// The font generator run on Unifont files with a glyph taken away or spoilt: the build must stop
// with a message that names the glyph.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace questor {
namespace {

namespace fs = std::filesystem;

class FontGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("questor_font_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ifstream in(QUESTOR_UNIFONT_HEX);
    std::ostringstream all;
    all << in.rdbuf();
    unifont = all.str();
    ASSERT_FALSE(unifont.empty()) << QUESTOR_UNIFONT_HEX;
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs the generator on `hex`; gives its exit status and what it wrote to stderr.
  std::pair<int, std::string> generate(const std::string& hex) {
    std::ofstream(folder / "font.hex") << hex;
    std::string command = std::string(QUESTOR_MAKE_FONT) + " " + (folder / "font.hex").string() + " " +
                          (folder / "font.cpp").string() + " 2>" + (folder / "errors.txt").string();
    int status = std::system(command.c_str());
    std::ifstream errors(folder / "errors.txt");
    std::ostringstream text;
    text << errors.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
  }
  // The font with the line of `code_point` ("263A") replaced by `line` (nothing: removed).
  std::string with_line(const std::string& code_point, const std::string& line) const {
    std::string hex = unifont;
    std::size_t at = hex.find("\n" + code_point + ":");
    EXPECT_NE(at, std::string::npos);
    std::size_t end = hex.find('\n', at + 1);
    return hex.replace(at + 1, end - at, line.empty() ? "" : line + "\n");
  }

  fs::path folder;
  std::string unifont;
};

TEST_F(FontGeneratorTest, WritesTheFontFromUnifont) {
  auto [status, errors] = generate(unifont);
  EXPECT_EQ(status, 0) << errors;
  std::ifstream out(folder / "font.cpp");
  std::ostringstream text;
  text << out.rdbuf();
  EXPECT_NE(text.str().find("const uint8_t font[256][16]"), std::string::npos);
}

TEST_F(FontGeneratorTest, StopsAtAMissingOrBadGlyph) {
  struct Case {
    std::string code_point, line, message;
  };
  const Case cases[] = {
      {"263A", "", "has no glyph for U+263A (code page 437 code 1)"},
      {"2302", "", "has no glyph for U+2302 (code page 437 code 127)"},
      {"2588", "2588:00000000000000000000000000000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
       "the glyph for U+2588 (code page 437 code 219)"},
      {"0041", "0041:0000000018242442427E4242424200", "the glyph for U+0041 (code page 437 code 65)"},
  };
  for (const Case& c : cases) {
    auto [status, errors] = generate(with_line(c.code_point, c.line));
    EXPECT_NE(status, 0) << c.code_point;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  }
}

}  // namespace
}  // namespace questor

// File numbers 1 to 5: opening and closing, reading text items and lines, writing text items,
// reading fixed-length records, deleting files and changing the current folder.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "questor/platform/platform.h"

namespace questor {

namespace {

constexpr char CTRL_Z = 26;  // ends a text file
constexpr int ZONE_WIDTH = 14;

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_line_end(char c) {
  return c == '\r' || c == '\n';
}
bool is_number_char(char c) {
  return (c >= '0' && c <= '9') || std::string_view("+-.EeDd").find(c) != std::string_view::npos;
}

RuntimeErrorCode error_from_errno(int error, RuntimeErrorCode missing) {
  switch (error) {
    case ENOENT:
      return missing;
    case ENOTDIR:
      return RuntimeErrorCode::PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
      return RuntimeErrorCode::PERMISSION_DENIED;
    default:
      return RuntimeErrorCode::DEVICE_ERROR;
  }
}

// The open file of a number in the wanted mode, or nullptr after raising the error that says why.
OpenFile* usable(Platform& p, int number, FileMode mode) {
  if (p.errors.pending()) return nullptr;
  if (!p.files.valid_number(number) || !p.files.slot(number).open) {
    p.errors.raise(RuntimeErrorCode::FILE_NOT_OPEN);
    return nullptr;
  }
  OpenFile& file = p.files.slot(number);
  if (file.mode != mode) {
    p.errors.raise(RuntimeErrorCode::BAD_FILE_MODE);
    return nullptr;
  }
  return &file;
}

// Consumes one line end at the read position: CR, LF, or a CR LF or LF CR pair.
void skip_line_end(OpenFile& f) {
  const std::string& t = f.text;
  if (f.position >= t.size() || !is_line_end(t[f.position])) return;
  char first = t[f.position++];
  if (f.position < t.size() && is_line_end(t[f.position]) && t[f.position] != first) ++f.position;
}

// Consumes everything up to and including the next comma or line end.
void skip_past_separator(OpenFile& f) {
  const std::string& t = f.text;
  while (f.position < t.size() && t[f.position] != ',' && !is_line_end(t[f.position])) ++f.position;
  if (f.position < t.size() && t[f.position] == ',')
    ++f.position;
  else
    skip_line_end(f);
}

void skip_blanks(OpenFile& f) {
  while (f.position < f.text.size() && is_blank(f.text[f.position])) ++f.position;
}

// Skips the blanks before an item; at the end of the text that is error 62.
bool at_item(Platform& p, OpenFile& f) {
  skip_blanks(f);
  if (f.position < f.text.size()) return true;
  p.errors.raise(RuntimeErrorCode::INPUT_PAST_END);
  return false;
}

bool read_whole(std::FILE* handle, std::string& text) {
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, handle)) > 0) text.append(buffer, got);
  return !std::ferror(handle);
}

// Closes a slot; false, with errno set, when the last of a written file could not reach the disk.
bool close_slot(OpenFile& file) {
  bool ok = !file.handle || std::fclose(file.handle) == 0;
  file = OpenFile{};
  return ok;
}

}  // namespace

Files::~Files() {
  for (OpenFile& file : slots_) close_slot(file);
}

void file_open(Platform& p, int number, const std::string& name, FileMode mode, int record_length) {
  if (!p.errors.pending()) {
    if (!p.files.valid_number(number)) {
      p.errors.raise(RuntimeErrorCode::FILE_NOT_OPEN);
    } else if (p.files.slot(number).open) {
      p.errors.raise(RuntimeErrorCode::FILE_IN_USE);
    } else if (mode == FileMode::RECORDS && record_length < 1) {
      p.errors.raise(RuntimeErrorCode::BAD_FILE_MODE);
    } else {
      OpenFile file;
      file.mode = mode;
      file.name = name;
      file.record_length = mode == FileMode::RECORDS ? record_length : 0;
      std::FILE* handle = nullptr;
      RuntimeErrorCode missing = RuntimeErrorCode::FILE_NOT_FOUND;
      switch (mode) {
        case FileMode::INPUT:
          handle = std::fopen(name.c_str(), "rb");
          break;
        case FileMode::OUTPUT:
          handle = std::fopen(name.c_str(), "wb");
          missing = RuntimeErrorCode::PATH_NOT_FOUND;  // only a missing folder keeps a file from being made
          break;
        case FileMode::RECORDS:
          handle = std::fopen(name.c_str(), "r+b");
          if (!handle && errno == ENOENT) handle = std::fopen(name.c_str(), "w+b");
          missing = RuntimeErrorCode::PATH_NOT_FOUND;
          break;
      }
      if (!handle) {
        p.errors.raise(error_from_errno(errno, missing));
      } else if (mode == FileMode::INPUT) {
        // Read whole now: the items are then cut from memory, and the file is free again at once.
        bool ok = read_whole(handle, file.text);
        int error = errno;
        std::fclose(handle);
        if (!ok) {
          p.errors.raise(error_from_errno(error, RuntimeErrorCode::DEVICE_ERROR));
        } else {
          if (auto end = file.text.find(CTRL_Z); end != std::string::npos) file.text.resize(end);
          file.open = true;
          p.files.slot(number) = std::move(file);
        }
      } else {
        file.handle = handle;
        file.open = true;
        p.files.slot(number) = std::move(file);
      }
    }
  }
  check_events(p);
}

void file_close(Platform& p, int number) {
  if (!p.errors.pending()) {
    if (!p.files.valid_number(number)) {
      p.errors.raise(RuntimeErrorCode::FILE_NOT_OPEN);
    } else {
      // A write that could not reach the disk shows here, when the buffer is flushed.
      if (!close_slot(p.files.slot(number)))
        p.errors.raise(error_from_errno(errno, RuntimeErrorCode::DEVICE_ERROR));
    }
  }
  check_events(p);
}

void file_close_all(Platform& p) {
  if (!p.errors.pending()) {
    int error = 0;
    for (int number = 1; number <= Files::COUNT; ++number) {
      if (!close_slot(p.files.slot(number)) && error == 0) error = errno;
    }
    if (error != 0) p.errors.raise(error_from_errno(error, RuntimeErrorCode::DEVICE_ERROR));
  }
  check_events(p);
}

namespace detail {

Ext raw_read_number(Platform& p, int number) {
  OpenFile* f = usable(p, number, FileMode::INPUT);
  if (!f || !at_item(p, *f)) return 0;
  std::size_t start = f->position;
  while (f->position < f->text.size() && is_number_char(f->text[f->position])) ++f->position;
  Ext value = parse_number(std::string_view(f->text).substr(start, f->position - start));
  // A blank ends the item as a comma does, so "12 34" holds two numbers; any other character
  // that follows the number is skipped with the rest of the item.
  if (f->position < f->text.size() && is_blank(f->text[f->position])) {
    skip_blanks(*f);
    if (f->position < f->text.size() && (f->text[f->position] == ',' || is_line_end(f->text[f->position])))
      skip_past_separator(*f);
  } else {
    skip_past_separator(*f);
  }
  return value;
}

std::string raw_read_field(Platform& p, int number) {
  OpenFile* f = usable(p, number, FileMode::INPUT);
  if (!f || !at_item(p, *f)) return {};
  const std::string& t = f->text;
  std::string item;
  if (t[f->position] == '"') {
    std::size_t close = t.find('"', f->position + 1);
    if (close == std::string::npos) close = t.size();
    item = t.substr(f->position + 1, close - f->position - 1);
    f->position = std::min(close + 1, t.size());
    skip_past_separator(*f);
  } else {
    std::size_t start = f->position;
    while (f->position < t.size() && t[f->position] != ',' && !is_line_end(t[f->position])) ++f->position;
    item = t.substr(start, f->position - start);
    skip_past_separator(*f);
    while (!item.empty() && is_blank(item.back())) item.pop_back();
  }
  return item;
}

std::string raw_read_line(Platform& p, int number) {
  OpenFile* f = usable(p, number, FileMode::INPUT);
  if (!f) return {};
  const std::string& t = f->text;
  if (f->position >= t.size()) {
    p.errors.raise(RuntimeErrorCode::INPUT_PAST_END);
    return {};
  }
  std::size_t start = f->position;
  while (f->position < t.size() && !is_line_end(t[f->position])) ++f->position;
  std::string line = t.substr(start, f->position - start);
  skip_line_end(*f);
  return line;
}

void store_read_number(Platform& p, Ext value, Real& target) {
  target = 0;
  if (p.errors.pending()) return;
  Real real = to_real(value);
  if (std::isinf(real)) {
    p.errors.raise(RuntimeErrorCode::OVERFLOW);
    return;
  }
  target = real;
}

void store_read_number(Platform& p, Ext value, Int16& target) {
  target = 0;
  if (p.errors.pending()) return;
  if (auto v = to_int16_checked(value)) {
    target = *v;
  } else {
    p.errors.raise(RuntimeErrorCode::OVERFLOW);
  }
}

void store_read_number(Platform& p, Ext value, double& target) {
  target = 0;
  if (p.errors.pending()) return;
  auto real = static_cast<double>(value);
  if (std::isinf(real)) {
    p.errors.raise(RuntimeErrorCode::OVERFLOW);
    return;
  }
  target = real;
}

void write_text(Platform& p, int number, std::string_view text) {
  OpenFile* f = usable(p, number, FileMode::OUTPUT);
  if (!f) return;
  if (std::fwrite(text.data(), 1, text.size(), f->handle) != text.size()) {
    p.errors.raise(error_from_errno(errno, RuntimeErrorCode::DEVICE_ERROR));
    return;
  }
  for (char c : text) f->column = is_line_end(c) ? 1 : f->column + 1;
}

void write_zone(Platform& p, int number) {
  OpenFile* f = usable(p, number, FileMode::OUTPUT);
  if (!f) return;
  int blanks = 1 + (ZONE_WIDTH - f->column % ZONE_WIDTH) % ZONE_WIDTH;
  write_text(p, number, std::string(blanks, ' '));
}

void write_line_end(Platform& p, int number) {
  write_text(p, number, "\r\n");
}

}  // namespace detail

Ext file_read_number(Platform& p, int number) {
  Ext value = detail::raw_read_number(p, number);
  check_events(p);
  return value;
}

std::string file_read_field(Platform& p, int number) {
  std::string item = detail::raw_read_field(p, number);
  check_events(p);
  return item;
}

std::string file_read_line(Platform& p, int number) {
  std::string line = detail::raw_read_line(p, number);
  check_events(p);
  return line;
}

std::string file_read_record(Platform& p, int number, Ext record) {
  std::string bytes;
  if (OpenFile* f = usable(p, number, FileMode::RECORDS)) {
    Ext n = round_even(record);
    if (!(n >= 1)) {
      p.errors.raise(RuntimeErrorCode::BAD_RECORD_NUMBER);
    } else {
      bytes.assign(f->record_length, '\0');
      Ext offset = (n - 1) * f->record_length;
      // A record far beyond any file is simply past the end.
      if (offset < static_cast<Ext>(1LL << 62)) {
        if (fseeko(f->handle, static_cast<off_t>(offset), SEEK_SET) != 0) {
          p.errors.raise(error_from_errno(errno, RuntimeErrorCode::DEVICE_ERROR));
        } else {
          std::fread(bytes.data(), 1, bytes.size(), f->handle);
          if (std::ferror(f->handle)) {
            p.errors.raise(error_from_errno(errno, RuntimeErrorCode::DEVICE_ERROR));
            std::clearerr(f->handle);
          }
        }
      }
    }
  }
  check_events(p);
  return bytes;
}

void file_delete(Platform& p, const std::string& name) {
  if (!p.errors.pending()) {
    bool in_use = false;
    for (int number = 1; number <= Files::COUNT; ++number) {
      const OpenFile& file = p.files.slot(number);
      in_use = in_use || (file.open && file.name == name);
    }
    if (in_use) {
      p.errors.raise(RuntimeErrorCode::FILE_IN_USE);
    } else if (::unlink(name.c_str()) != 0) {
      p.errors.raise(error_from_errno(errno, RuntimeErrorCode::FILE_NOT_FOUND));
    }
  }
  check_events(p);
}

void change_directory(Platform& p, const std::string& name) {
  if (!p.errors.pending() && ::chdir(name.c_str()) != 0) {
    p.errors.raise(error_from_errno(errno, RuntimeErrorCode::PATH_NOT_FOUND));
  }
  check_events(p);
}

}  // namespace questor

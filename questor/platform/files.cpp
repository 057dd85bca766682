// File numbers 1 to 5: opening and closing, reading text items and lines, writing text items,
// reading fixed-length records, deleting files and changing the current folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "questor/platform/platform.h"

namespace questor {

namespace {

constexpr char CTRL_Z = 26;  // ends a text file
constexpr int ZONE_WIDTH = 14;
constexpr std::size_t READ_BUFFER = 64 * 1024;
constexpr std::size_t WRITE_BUFFER = 64 * 1024;
// The longest text a single item or line keeps, as long as the longest string the game can hold;
// the rest of a longer one is read past, so no file can make one read take all memory.
constexpr std::size_t MAX_ITEM = 32767;

bool is_blank(int c) {
  return c == ' ' || c == '\t';
}
bool is_line_end(int c) {
  return c == '\r' || c == '\n';
}
bool is_number_char(int c) {
  return (c >= '0' && c <= '9') ||
         std::string_view("+-.EeDd").find(static_cast<char>(c)) != std::string_view::npos;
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
    p.errors.raise(RuntimeErrorCode::BAD_FILE_MODE, file.name);
    return nullptr;
  }
  return &file;
}

// ---- reading a text file as a stream ----

// The next character, or -1 at the end of the text (the end of the file, a Ctrl-Z, a read error).
int peek(OpenFile& f) {
  if (f.buffer_position == f.buffer_end) {
    if (f.ended) return -1;
    f.buffer.resize(READ_BUFFER);
    ssize_t got;
    do {
      got = ::read(f.fd, f.buffer.data(), f.buffer.size());
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
      if (got < 0) f.read_error = errno;
      f.ended = true;
      return -1;
    }
    f.buffer_position = 0;
    f.buffer_end = static_cast<std::size_t>(got);
  }
  char c = f.buffer[f.buffer_position];
  if (c == CTRL_Z) {
    f.ended = true;
    f.buffer_position = f.buffer_end;
    return -1;
  }
  return static_cast<unsigned char>(c);
}

int get(OpenFile& f) {
  int c = peek(f);
  if (c >= 0) ++f.buffer_position;
  return c;
}

// Moves the read position past the characters before the first one at which stop holds (or the
// end of the text), keeping them in item, if given, up to the longest an item can be. Works on the
// buffer a piece at a time, so that even a huge file is read past quickly.
template <class Stop>
void scan(OpenFile& f, Stop stop, std::string* item = nullptr) {
  while (peek(f) >= 0) {
    const char* begin = f.buffer.data() + f.buffer_position;
    const char* end = f.buffer.data() + f.buffer_end;
    const char* at = std::find_if(
        begin, end, [&stop](char c) { return c == CTRL_Z || stop(static_cast<unsigned char>(c)); });
    if (item && item->size() < MAX_ITEM)
      item->append(begin,
                   std::min<std::size_t>(static_cast<std::size_t>(at - begin), MAX_ITEM - item->size()));
    f.buffer_position += static_cast<std::size_t>(at - begin);
    if (at != end) return;
  }
}

bool is_separator(int c) {
  return c == ',' || is_line_end(c);
}

// Consumes one line end at the read position: CR, LF, or a CR LF or LF CR pair.
void skip_line_end(OpenFile& f) {
  int first = peek(f);
  if (!is_line_end(first)) return;
  get(f);
  int second = peek(f);
  if (is_line_end(second) && second != first) get(f);
}

// Consumes everything up to and including the next comma or line end.
void skip_past_separator(OpenFile& f) {
  scan(f, is_separator);
  if (peek(f) == ',')
    get(f);
  else
    skip_line_end(f);
}

void skip_blanks(OpenFile& f) {
  scan(f, [](int c) { return !is_blank(c); });
}

// A read that the system refused is error 75, whatever the read made of it.
bool read_failed(Platform& p, OpenFile& f) {
  if (f.read_error == 0) return false;
  p.errors.raise(error_from_errno(f.read_error, RuntimeErrorCode::DEVICE_ERROR), f.name);
  return true;
}

// Skips the blanks before an item; at the end of the text that is error 62.
bool at_item(Platform& p, OpenFile& f) {
  skip_blanks(f);
  if (read_failed(p, f)) return false;
  if (peek(f) >= 0) return true;
  p.errors.raise(RuntimeErrorCode::INPUT_PAST_END, f.name);
  return false;
}

// ---- writing a text file whole ----

// Hands the buffered items to the system; false, with the error kept, when it refuses them.
bool drain(OpenFile& f) {
  std::size_t done = 0;
  while (f.write_error == 0 && done < f.pending.size()) {
    ssize_t n = ::write(f.fd, f.pending.data() + done, f.pending.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      f.write_error = n < 0 ? errno : ENOSPC;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  f.pending.clear();
  return f.write_error == 0;
}

// The folder that holds a path, and the path's last name.
std::pair<std::string, std::string> split_path(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

int open_folder(const std::string& folder) {
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A rename or a delete lives in the folder's cache until the folder itself is synced; only then does
// it outlast a power cut. A file system that cannot sync folders has nothing to lose there.
int sync_folder(int folder_fd) {
  if (::fsync(folder_fd) == 0 || errno == EINVAL || errno == ENOTSUP) return 0;
  return errno;
}

// Whether a name in the folder may be replaced or deleted: 0 when it may (or is missing), EACCES
// when the player protected the file, else the errno of the look. A file without any write bit
// is the player's read-only mark, which holds for root too; a file this program's user may not
// write is not theirs to replace. A link is not looked through: it is replaced itself.
int may_replace(int folder_fd, const std::string& name, struct stat& info) {
  if (::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    int error = errno;
    info = {};
    return error == ENOENT ? 0 : error;
  }
  if (!S_ISREG(info.st_mode)) return 0;
  if ((info.st_mode & 0222) == 0) return EACCES;
  if (::faccessat(folder_fd, name.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  return 0;
}

// Ends a written file: everything flushed, synced and closed, renamed over the named file, and the
// folder synced. On any failure before the rename the temporary file goes and the old file stays.
int commit(OpenFile& f) {
  int error = drain(f) ? 0 : f.write_error;
  if (error == 0 && ::fsync(f.fd) != 0) error = errno;
  if (::close(f.fd) != 0 && error == 0) error = errno;
  f.fd = -1;
  if (error == 0 && ::renameat(f.folder_fd, f.temporary_name.c_str(), f.folder_fd, f.final_name.c_str()) != 0)
    error = errno;
  if (error != 0) {
    ::unlinkat(f.folder_fd, f.temporary_name.c_str(), 0);
  } else {
    error = sync_folder(f.folder_fd);
  }
  return error;
}

// Closes a slot; the errno of a written file that could not replace the old one, else 0. Written
// output that is abandoned (the program ends while it is open) never replaces anything.
int close_slot(OpenFile& file, bool abandon = false) {
  int error = 0;
  if (file.open && file.mode == FileMode::OUTPUT) {
    if (abandon) {
      ::close(file.fd);
      ::unlinkat(file.folder_fd, file.temporary_name.c_str(), 0);
    } else {
      error = commit(file);
    }
  } else if (file.fd >= 0) {
    ::close(file.fd);
  }
  if (file.folder_fd >= 0) ::close(file.folder_fd);
  file = OpenFile{};
  return error;
}

// Opens a file to read without blocking and without taking anything that is not a regular file (a
// pipe, a device, a folder); -1 with errno set otherwise. A missing record file is made empty,
// never through a link.
int open_for_reading(const std::string& name, bool create_missing) {
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && create_missing)
    fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EIO;
    return -1;
  }
  return fd;
}

// A name for a temporary file beside the named one: hidden, and no longer than a name may be.
std::string temporary_name_for(const std::string& name) {
  static constexpr std::string_view LETTERS =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static thread_local std::minstd_rand random{std::random_device{}()};
  std::string result = "." + name.substr(0, NAME_MAX - 8) + ".";
  for (int i = 0; i < 6; ++i) result += LETTERS[random() % LETTERS.size()];
  return result;
}

// A new temporary file beside the named one, in the folder opened for it; -1 with errno set
// otherwise. It gets the mode, and where it may, the owner of the file it is to replace, else the
// permissions a newly made file gets. A file the player protected is not replaced (EACCES).
int open_temporary(OpenFile& file, const std::string& path) {
  auto [folder, name] = split_path(path);
  file.folder_fd = open_folder(folder);
  if (file.folder_fd < 0) return -1;
  struct stat old;
  if (int error = may_replace(file.folder_fd, name, old)) {
    errno = error;
    return -1;
  }
  file.final_name = name;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    file.temporary_name = temporary_name_for(name);
    fd = ::openat(file.folder_fd, file.temporary_name.c_str(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return -1;
  }
  if (fd < 0 || !S_ISREG(old.st_mode)) return fd;
  // The owner first, since a change of owner clears the set-id bits of the mode.
  (void)::fchown(fd, old.st_uid, old.st_gid);
  if (::fchmod(fd, old.st_mode & 07777) != 0) {
    int error = errno;
    ::close(fd);
    ::unlinkat(file.folder_fd, file.temporary_name.c_str(), 0);
    errno = error;
    return -1;
  }
  return fd;
}

// Deletes a file the player did not protect, and syncs its folder; 0 or the errno of the failure.
int delete_file(const std::string& path) {
  auto [folder, name] = split_path(path);
  int folder_fd = open_folder(folder);
  if (folder_fd < 0) return errno;
  struct stat info;
  int error = may_replace(folder_fd, name, info);
  if (error == 0 && ::unlinkat(folder_fd, name.c_str(), 0) != 0) error = errno;
  if (error == 0) error = sync_folder(folder_fd);
  ::close(folder_fd);
  return error;
}

}  // namespace

Files::~Files() {
  for (OpenFile& file : slots_) close_slot(file, true);
}

void file_open(Platform& p, int number, const std::string& name, FileMode mode, int record_length) {
  if (!p.errors.pending()) {
    if (!p.files.valid_number(number)) {
      p.errors.raise(RuntimeErrorCode::FILE_NOT_OPEN);
    } else if (p.files.slot(number).open) {
      p.errors.raise(RuntimeErrorCode::FILE_IN_USE, name);
    } else if (mode == FileMode::RECORDS && record_length < 1) {
      p.errors.raise(RuntimeErrorCode::BAD_FILE_MODE, name);
    } else {
      OpenFile file;
      file.mode = mode;
      file.name = name;
      file.record_length = mode == FileMode::RECORDS ? record_length : 0;
      // Only a missing folder keeps a file from being made.
      RuntimeErrorCode missing =
          mode == FileMode::INPUT ? RuntimeErrorCode::FILE_NOT_FOUND : RuntimeErrorCode::PATH_NOT_FOUND;
      std::string path = p.files.path_of(name);
      file.fd = mode == FileMode::OUTPUT ? open_temporary(file, path)
                                         : open_for_reading(path, mode == FileMode::RECORDS);
      if (file.fd < 0) {
        p.errors.raise(error_from_errno(errno, missing), name);
        close_slot(file, true);
      } else {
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
      std::string name = p.files.slot(number).name;
      // A write that could not reach the disk shows here at the latest.
      if (int error = close_slot(p.files.slot(number)))
        p.errors.raise(error_from_errno(error, RuntimeErrorCode::DEVICE_ERROR), name);
    }
  }
  check_events(p);
}

void file_close_all(Platform& p) {
  if (!p.errors.pending()) {
    for (int number = 1; number <= Files::COUNT; ++number) {
      std::string name = p.files.slot(number).name;
      // Every file is closed; the first that fails is the one reported.
      if (int error = close_slot(p.files.slot(number)))
        p.errors.raise(error_from_errno(error, RuntimeErrorCode::DEVICE_ERROR), name);
    }
  }
  check_events(p);
}

void file_abandon_all(Platform& p) {
  for (int number = 1; number <= Files::COUNT; ++number) close_slot(p.files.slot(number), true);
}

namespace detail {

Ext raw_read_number(Platform& p, int number) {
  OpenFile* f = usable(p, number, FileMode::INPUT);
  if (!f || !at_item(p, *f)) return 0;
  std::string text;
  scan(
      *f, [](int c) { return !is_number_char(c); }, &text);
  Ext value = parse_number(text);
  // A blank ends the item as a comma does, so "12 34" holds two numbers; any other character
  // that follows the number is skipped with the rest of the item.
  if (is_blank(peek(*f))) {
    skip_blanks(*f);
    if (int c = peek(*f); c == ',' || is_line_end(c)) skip_past_separator(*f);
  } else {
    skip_past_separator(*f);
  }
  if (read_failed(p, *f)) return 0;
  return value;
}

std::string raw_read_field(Platform& p, int number) {
  OpenFile* f = usable(p, number, FileMode::INPUT);
  if (!f || !at_item(p, *f)) return {};
  std::string item;
  if (peek(*f) == '"') {
    get(*f);
    scan(
        *f, [](int c) { return c == '"'; }, &item);
    get(*f);
    skip_past_separator(*f);
  } else {
    scan(*f, is_separator, &item);
    skip_past_separator(*f);
    while (!item.empty() && is_blank(item.back())) item.pop_back();
  }
  if (read_failed(p, *f)) return {};
  return item;
}

std::string raw_read_line(Platform& p, int number) {
  OpenFile* f = usable(p, number, FileMode::INPUT);
  if (!f) return {};
  if (peek(*f) < 0) {
    if (!read_failed(p, *f)) p.errors.raise(RuntimeErrorCode::INPUT_PAST_END, f->name);
    return {};
  }
  std::string line;
  scan(*f, is_line_end, &line);
  skip_line_end(*f);
  if (read_failed(p, *f)) return {};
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
  f->pending.append(text);
  if (f->pending.size() >= WRITE_BUFFER && !drain(*f)) {
    p.errors.raise(error_from_errno(f->write_error, RuntimeErrorCode::DEVICE_ERROR), f->name);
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
      p.errors.raise(RuntimeErrorCode::BAD_RECORD_NUMBER, f->name);
    } else {
      bytes.assign(f->record_length, '\0');
      Ext offset = (n - 1) * f->record_length;
      // A record far beyond any file is simply past the end.
      if (offset < static_cast<Ext>(1LL << 62)) {
        std::size_t done = 0;
        while (done < bytes.size()) {
          ssize_t got = ::pread(f->fd, bytes.data() + done, bytes.size() - done,
                                static_cast<off_t>(offset) + static_cast<off_t>(done));
          if (got < 0 && errno == EINTR) continue;
          if (got < 0) p.errors.raise(error_from_errno(errno, RuntimeErrorCode::DEVICE_ERROR), f->name);
          if (got <= 0) break;
          done += static_cast<std::size_t>(got);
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
      p.errors.raise(RuntimeErrorCode::FILE_IN_USE, name);
    } else if (int error = delete_file(p.files.path_of(name))) {
      p.errors.raise(error_from_errno(error, RuntimeErrorCode::FILE_NOT_FOUND), name);
    }
  }
  check_events(p);
}

void change_directory(Platform& p, const std::string& name) {
  if (!p.errors.pending()) {
    std::string folder = p.files.path_of(name);
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0) {
      p.errors.raise(error_from_errno(errno, RuntimeErrorCode::PATH_NOT_FOUND), name);
    } else if (!S_ISDIR(info.st_mode)) {
      p.errors.raise(RuntimeErrorCode::PATH_NOT_FOUND, name);
    } else if (::access(folder.c_str(), X_OK) != 0) {
      p.errors.raise(error_from_errno(errno, RuntimeErrorCode::PATH_NOT_FOUND), name);
    } else {
      p.files.set_folder(folder);
    }
  }
  check_events(p);
}

}  // namespace questor

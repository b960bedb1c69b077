/*
 * Writes the compiler's outputs so that a target is either replaced whole or left as it was. Bytes
 * go to a temporary file beside the target and are renamed over it only after the write succeeded.
 * Maps are written straight out as Graphviz source, or drawn by spawning Graphviz's dot program on
 * a temporary .dot file, with the drawing renamed into place the same way. Every temporary is
 * removed on the way out, whether the write succeeded or failed.
 */
#include "tools/bookc/output_files.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

extern char** environ;

namespace qf::bookc {
namespace {

namespace fs = std::filesystem;

fs::path Beside(const fs::path& target, const char* suffix) {
  fs::path temporary = target;
  // Appending ".tmp", the process id and the suffix to the full name keeps the temporary in the
  // target's folder, so the rename stays on one file system. It also keeps two bookc runs from
  // sharing a temporary.
  temporary += ".tmp" + std::to_string(getpid()) + suffix;
  return temporary;
}

bool WriteWhole(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  // The stream's state after close also reflects a failed open, write or final flush.
  return bool(out);
}

bool MoveInto(const fs::path& temporary, const fs::path& target) {
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (!ec) return true;
  // The temporary is removed here so that a failed rename leaves nothing behind.
  fs::remove(temporary, ec);
  return false;
}

// Runs `dot -T<format> -o output input`; false with the reason when it cannot run or fails.
bool RunDot(const char* format, const fs::path& input, const fs::path& output,
            std::string* problem) {
  std::string type = std::string("-T") + format, in = input.string(), out = output.string();
  char* args[] = {const_cast<char*>("dot"), type.data(), const_cast<char*>("-o"), out.data(),
                  in.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp looks "dot" up on PATH; ENOENT means it was not found there.
  int spawned = posix_spawnp(&child, "dot", nullptr, nullptr, args, environ);
  if (spawned != 0) {
    *problem = spawned == ENOENT
                   ? "cannot draw the map: Graphviz's 'dot' program is not installed (a .dot "
                     "map needs nothing else)"
                   : std::string("cannot run Graphviz's 'dot': ") + std::strerror(spawned);
    return false;
  }
  int status = 0;
  // Retries the wait whenever a signal interrupts it.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Only a normal exit with status 0 counts as drawn; a signal or a nonzero exit is a failure.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  *problem = "Graphviz's 'dot' could not draw the map";
  return false;
}

}  // namespace

bool WriteFileAtomically(const fs::path& target, std::string_view bytes) {
  fs::path temporary = Beside(target, "");
  if (WriteWhole(temporary, bytes)) return MoveInto(temporary, target);
  std::error_code ignored;
  fs::remove(temporary, ignored);
  return false;
}

bool WriteFileAtomically(const fs::path& target, const std::vector<uint8_t>& bytes) {
  return WriteFileAtomically(
      target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

MapFormat MapFormatOf(const fs::path& file) {
  std::string extension = file.extension().string();
  if (extension == ".dot" || extension == ".gv") return MapFormat::Dot;
  if (extension == ".svg") return MapFormat::Svg;
  if (extension == ".png") return MapFormat::Png;
  return MapFormat::Unknown;
}

bool WriteMap(const fs::path& target, MapFormat format, const std::string& dot,
              std::string* problem) {
  *problem = "cannot write the map";
  if (format == MapFormat::Dot) return WriteFileAtomically(target, dot);
  // There are two temporaries: dot reads the source from one and draws into the other, and only
  // the drawing is renamed onto the target.
  fs::path source = Beside(target, ".dot"), drawn = Beside(target, "");
  bool done = WriteWhole(source, dot) &&
              RunDot(format == MapFormat::Svg ? "svg" : "png", source, drawn, problem) &&
              MoveInto(drawn, target);
  std::error_code ignored;
  // These removals run either way; after a successful move `drawn` is already gone, and that error
  // is ignored.
  fs::remove(source, ignored);
  fs::remove(drawn, ignored);
  return done;
}

}  // namespace qf::bookc

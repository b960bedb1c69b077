#pragma once
// The files bookc writes: the book file, and the map as DOT or drawn by Graphviz. Each is
// written beside its target and renamed into place, so that nobody sees half a file and a
// failed run leaves nothing behind.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qf::bookc {

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);
bool WriteFileAtomically(const std::filesystem::path& target, const std::vector<uint8_t>& bytes);

enum class MapFormat { Unknown, Dot, Svg, Png };
MapFormat MapFormatOf(const std::filesystem::path& file);

// Writes the DOT text as it is, or has Graphviz's `dot` program (found on PATH) draw it.
// False with `problem` set when the file cannot be written or drawn.
bool WriteMap(const std::filesystem::path& target, MapFormat format, const std::string& dot,
              std::string* problem);

}  // namespace qf::bookc

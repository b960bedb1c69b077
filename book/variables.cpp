/*
 * Reads variable records from the book image and keeps each variable's reading state as two bytes,
 * a possessed byte and a value-index byte. A number variable uses the pair as one signed 16-bit
 * value, with the possessed byte as the low byte. Other kinds use the index byte alone to pick an
 * entry of a value table whose address sits in the variable's record. Each read from the book
 * checks the number against the table first and answers a neutral value outside it.
 */
#include "book/variables.h"

#include <algorithm>

namespace qf::book {
namespace {

size_t Record(const Book& book, int v) {
  return book.variableTable() + size_t(v) * layout::kVariableSize;
}

}  // namespace

bool VariableExists(const Book& book, int v) { return v >= 0 && v < book.variableCount(); }

uint8_t Kind(const Book& book, int v) {
  return VariableExists(book, v) ? book.image().U8(Record(book, v) + layout::kVariableKind) : kNoKind;
}

std::string_view VariableName(const Book& book, int v) {
  return VariableExists(book, v) ? book.TextAt(int(Record(book, v)) + layout::kVariableName)
                                 : std::string_view();
}

int16_t ValueCount(const Book& book, int v) {
  return VariableExists(book, v) ? book.image().I16(Record(book, v) + layout::kVariableValueCount) : 0;
}

int16_t Minimum(const Book& book, int v) {
  return VariableExists(book, v) ? book.image().I16(Record(book, v) + layout::kVariableMinimum) : 0;
}

int16_t DescriptionRef(const Book& book, int v) {
  return VariableExists(book, v) ? book.image().I16(Record(book, v) + layout::kVariableDescription) : 0;
}

int VariableValue(const Reading& reading, int v) {
  // Example: possessed byte 0xFE and index byte 0xFF give 0xFFFE, which reads as -2.
  if (Kind(reading.book(), v) == VarNumber) return int16_t(RawValueBytes(reading, v));
  return reading.valueIndexByte(v);
}

void StoreVariableValue(Reading& reading, int v, int x) {
  // 300 is stored as 0x2C and 0x01, so VariableValue reads it back as 300; the possessed byte of a
  // number variable is overwritten by the value's low byte.
  if (Kind(reading.book(), v) == VarNumber)
    reading.SetValueBytes(v, uint8_t(x), uint8_t(uint16_t(x) >> 8));
  else
    reading.SetValueIndexByte(v, uint8_t(x));
}

int ClampVariableValue(const Book& book, int v, int x) {
  // Minimum is applied last, so it wins when it exceeds the highest index: with count 0 and
  // minimum 0, x first drops to -1 and then rises to 0; with count 5 and minimum 1, 7 becomes 4
  // and 0 becomes 1.
  int highest = ValueCount(book, v) - 1;
  if (x > highest) x = highest;
  if (x < Minimum(book, v)) x = Minimum(book, v);
  return x;
}

void SetPossessed(Reading& reading, int v, bool on) { reading.SetPossessedByte(v, on ? 1 : 0); }

uint8_t PossessedByte(const Reading& reading, int v) { return reading.possessedByte(v); }

bool IsPossessed(const Reading& reading, int v) { return PossessedByte(reading, v) != 0; }

std::string_view ValueText(const Reading& reading, int v) {
  const Book& book = reading.book();
  int index = VariableValue(reading, v);
  if (Kind(book, v) == VarNumber || index >= ValueCount(book, v)) return {};
  // Text entries are 4-byte addresses; a table address of 0 means the variable has no value texts.
  uint32_t table = book.image().U32(Record(book, v) + layout::kVariableValues);
  if (table == 0) return {};
  return book.Text(book.image().U32(size_t(table) + size_t(index) * 4));
}

int ValuePicture(const Reading& reading, int v) {
  const Book& book = reading.book();
  int index = VariableValue(reading, v);
  if (Kind(book, v) == VarNumber || index >= ValueCount(book, v)) return kNoPicture;
  uint32_t table = book.image().U32(Record(book, v) + layout::kVariableValues);
  // Picture entries are 2 bytes wide, and the entry itself is checked against the image's bounds.
  size_t at = size_t(table) + size_t(index) * 2;
  if (table == 0 || !book.image().Contains(at, 2)) return kNoPicture;
  return book.image().I16(at);
}

void ResetVariables(Reading& reading) {
  for (int v = 0; v < reading.book().variableCount(); ++v) reading.SetValueBytes(v, 0, 0);
}

uint16_t RawValueBytes(const Reading& reading, int v) {
  return uint16_t(reading.possessedByte(v) | reading.valueIndexByte(v) << 8);
}

void SetRawValueBytes(Reading& reading, int v, uint8_t possessed, uint8_t valueIndex) {
  reading.SetValueBytes(v, possessed, valueIndex);
}

int PictureResource(const Book& book, int picture) {
  if (picture < 0 || picture >= book.pictureCount()) return -1;
  return book.image().U16(book.pictureTable() + size_t(picture) * layout::kPictureEntrySize);
}

std::string_view SoundName(const Book& book, int sound) {
  auto sounds = book.soundTable();
  if (sound < 0 || size_t(sound) >= sounds.size()) return {};
  return book.Text(sounds[size_t(sound)]);
}

}  // namespace qf::book

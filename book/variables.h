#pragma once
// The book's variables: typed reads and writes over the 20-byte records of the image.
// Numbers outside the table read as 0 and are never written; a value index at or beyond
// the variable's value count names no value (the empty text, no picture).
#include <cstdint>
#include <string_view>

#include "book/book.h"
#include "book/reading.h"

namespace qf::book {

enum VariableKind : uint8_t { VarText = 0, VarNumber = 1, VarPicture = 2 };
inline constexpr int kNoPicture = -1;
inline constexpr uint8_t kNoKind = 0xFF;  // what a variable outside the table reports

bool VariableExists(const Book& book, int v);
uint8_t Kind(const Book& book, int v);  // kNoKind outside the table
std::string_view VariableName(const Book& book, int v);
int16_t ValueCount(const Book& book, int v);
int16_t Minimum(const Book& book, int v);
int16_t DescriptionRef(const Book& book, int v);

int VariableValue(const Reading& reading, int v);
void StoreVariableValue(Reading& reading, int v, int x);
int ClampVariableValue(const Book& book, int v, int x);
void SetPossessed(Reading& reading, int v, bool on);
bool IsPossessed(const Reading& reading, int v);
uint8_t PossessedByte(const Reading& reading, int v);
std::string_view ValueText(const Reading& reading, int v);
int ValuePicture(const Reading& reading, int v);  // a picture number, or kNoPicture
void ResetVariables(Reading& reading);

// The two value bytes as they are, whatever the kind (restart points, state file).
uint16_t RawValueBytes(const Reading& reading, int v);
void SetRawValueBytes(Reading& reading, int v, uint8_t possessed, uint8_t valueIndex);

// Picture number -> bitmap resource id; -1 when the number is outside the table.
int PictureResource(const Book& book, int picture);
// Sound number -> the sound resource's name; empty for an empty entry or outside.
std::string_view SoundName(const Book& book, int sound);

}  // namespace qf::book

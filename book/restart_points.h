#pragma once
// Snapshots of every variable's value bytes, taken at the start of each challenge.
// Point numbers outside the table are ignored.
#include <string_view>

#include "book/book.h"
#include "book/navigation.h"

namespace qf::book {

bool RestartPointExists(const Book& book, int k);
bool RestartValid(const Book& book, int k);
uint8_t RestartFlag(const Book& book, int k);  // the flag byte as stored
int16_t RestartParagraphRef(const Book& book, int k);
std::string_view RestartLabel(const Book& book, int k);
void SetRestartPoint(Book& book, int k, uint8_t validFlag, int16_t paragraphRef);

void SaveRestartPoint(Book& book, int k);
void RestoreRestartPoint(Book& book, int k, Navigator& navigator);
void ClearRestartPoints(Book& book);

}  // namespace qf::book

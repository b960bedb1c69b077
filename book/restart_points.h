#pragma once
// Snapshots of every variable's value bytes, taken at the start of each challenge.
// Point numbers outside the table are ignored.
#include <string_view>

#include "book/book.h"
#include "book/navigation.h"
#include "book/reading.h"

namespace qf::book {

bool RestartPointExists(const Book& book, int k);
std::string_view RestartLabel(const Book& book, int k);

bool RestartValid(const Reading& reading, int k);
uint8_t RestartFlag(const Reading& reading, int k);  // the flag byte as stored
int16_t RestartParagraphRef(const Reading& reading, int k);
void SetRestartPoint(Reading& reading, int k, uint8_t validFlag, int16_t paragraphRef);

void SaveRestartPoint(Reading& reading, int k);
void RestoreRestartPoint(Reading& reading, int k, Navigator& navigator);
void ClearRestartPoints(Reading& reading);

}  // namespace qf::book

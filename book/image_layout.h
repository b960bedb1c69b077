#pragma once
// Byte layout of the book image and of the book file that carries it. Shared by the
// engine, which reads it, and bookc, which writes it. References inside the image are
// 32-bit offsets from the header's first byte; 0 is the null reference.
#include <cstdint>

namespace qf::book::layout {

// BookHeader, 76 bytes at image offset 0.
inline constexpr int kHeaderSize = 76;
inline constexpr int kTabStep = 0;           // int32
inline constexpr int kScrollMax = 4;         // int32
inline constexpr int kFontPoints = 8;        // float32, above 0 and at most kMaxFontPoints
inline constexpr int kMenuName = 12;         // text ref
inline constexpr int kCurrentParagraph = 16; // int16
inline constexpr int kReturnParagraph = 18;  // int16
inline constexpr int kStoryMode = 20;        // int32
inline constexpr int kShellPage = 24;        // int32
inline constexpr int kReserved28 = 28;
inline constexpr int kBookTitle = 32;        // text ref
inline constexpr int kRightsLine = 36;       // text ref
inline constexpr int kReserved40 = 40;
inline constexpr int kLanguage = 44;         // text ref
inline constexpr int kAuthor = 48;           // text ref
inline constexpr int kPresentsPicture = 52;  // int16 + 2 zero bytes
inline constexpr int kBlurb = 56;            // text ref
inline constexpr int kTitlePicture = 60;     // int16 + 2 zero bytes
inline constexpr int kWebSite = 64;          // text ref
inline constexpr int kContactAddress = 68;   // text ref
inline constexpr int kSupportAddress = 72;   // text ref
inline constexpr float kMaxFontPoints = 1000;

// ChunkTable: per chunk a reference to its WordList, then to its WordPool.
inline constexpr int kChunkEntrySize = 8;
inline constexpr int kChunkCount = 2;
inline constexpr int kMaxPoolBytes = 65535;  // offsets into a pool are 16-bit

// ParagraphEntry: int16 chunk (-1 = absent), int16 reserved, int32 first, int32 end.
inline constexpr int kParagraphEntrySize = 12;
inline constexpr int kParagraphCount = 250;
inline constexpr int kParagraphChunk = 0;
inline constexpr int kParagraphFirst = 4;
inline constexpr int kParagraphEnd = 8;

// PictureEntry: int16 resourceId, int16 width, int16 height (recorded, not consulted).
inline constexpr int kPictureEntrySize = 6;

// Variable record, 20 bytes.
inline constexpr int kVariableSize = 20;
inline constexpr int kVariableName = 0;        // text ref
inline constexpr int kVariableKind = 4;        // uint8
inline constexpr int kVariablePossessed = 6;   // uint8; low byte of a number
inline constexpr int kVariableValueIndex = 7;  // uint8; high byte of a number
inline constexpr int kVariableValueCount = 8;  // int16
inline constexpr int kVariableMinimum = 10;    // int16
inline constexpr int kVariableDescription = 12;// int16 paragraph reference
inline constexpr int kVariableValues = 16;     // ref to the ValueTable
inline constexpr int kMaxVariables = 149;

// RestartPoint record, 8 bytes.
inline constexpr int kRestartSize = 8;
inline constexpr int kRestartLabel = 0;      // text ref
inline constexpr int kRestartValid = 4;      // uint8
inline constexpr int kRestartParagraph = 6;  // int16 paragraph reference
inline constexpr int kRestartCount = 7;

// The book file: a preamble that locates the image's tables (the compiled-in form
// reaches them by symbol), followed by the image itself. All fields are uint32.
inline constexpr uint32_t kFileMagic = 0x4B424651;  // "QFBK"
inline constexpr uint32_t kFileVersion = 1;
enum PreambleField : int {
  kMagic = 0,
  kVersion,
  kPreambleSize,  // bytes before the image
  kImageSize,
  kChunkTable,
  kParagraphTable,
  kPictureTable,
  kPictureCount,
  kVariableTable,
  kVariableCount,
  kRestartTable,
  kRestartTableCount,
  kSoundCount,
  kFixedPreambleFields,  // the sound table follows: kSoundCount text refs
};

}  // namespace qf::book::layout

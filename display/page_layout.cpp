#include "display/page_layout.h"

#include <algorithm>

#include "display/fit_words.h"

namespace qf::display {
namespace {

// Gap left after an edit box or a text button; picture buttons stand edge to edge.
constexpr int32_t kControlGap = 2;

platform::PageFont FontFor(bool bold) { return bold ? platform::PageFont::Bold : platform::PageFont::Light; }

}  // namespace

PageLayout::PageLayout(const DisplayList& list, ControlTables& tables, PagePlatform platform)
    : list_(list), tables_(tables), bitmaps_(platform.bitmaps), controls_(platform.controls), window_(platform.window) {}

void PageLayout::PreparePageLayout() {
  const platform::FontMetrics metrics = window_.DefaultFontMetrics();
  cursor_.baseLineHeight = metrics.height;
  cursor_.avgCharWidth = metrics.averageCharWidth;
  cursor_.tabStep = 2 * metrics.averageCharWidth;
  // Picture buttons made before the first paint take their fallback width from here.
  cursor_.rightLimit = frame_.textArea.right - kRightGap;
  line_.Clear();
  lineText_.Clear();
  unplaced_ = false;
  // No height equals this, so the new page always sets the scroll bar, an empty one too.
  memo_.lastContentHeight = INT32_MIN;
}

bool PageLayout::PaintPage(platform::Canvas& canvas) { return Pass(canvas, true); }

bool PageLayout::PlacePage() {
  record_.Clear();
  placedFrom_ = drawing_;
  placedFrame_ = frame_;
  const bool moved = Pass(window_.MeasuringCanvas(), false);
  placedClient_ = client_;
  return moved;
}

bool PageLayout::DrawPlaced(platform::Canvas& canvas) {
  if (!record_.whole() || !(drawing_ == placedFrom_) || !(frame_ == placedFrame_) ||
      !(window_.ClientRect() == placedClient_))
    return false;
  record_.Replay(canvas, bitmaps_, controls_);
  record_.Clear();
  return true;
}

bool PageLayout::Pass(platform::Canvas& canvas, bool draws) {
  canvas_ = &canvas;
  draws_ = draws;
  unplaced_ = false;
  repaintAgain_ = false;
  StartPass();
  for (int row = 0; row < list_.count(); ++row) LayOut(list_[row]);
  if (!line_.empty()) EndLine(1);
  UpdateScrollRange();
  canvas_ = nullptr;
  return repaintAgain_;
}

void PageLayout::SetFrame(const platform::Rect& textArea, int32_t pageHeight) {
  frame_.textArea = textArea;
  frame_.pageHeight = pageHeight;
}

int32_t PageLayout::TakeProvisionalRow(int32_t height) {
  unplaced_ = true;
  const int32_t y = cursor_.y;
  cursor_.y += height + 1;
  return y;
}

void PageLayout::StartPass() {
  client_ = window_.ClientRect();
  cursor_.y = frame_.topOffset;
  cursor_.x = kLeftMargin;
  cursor_.leftMargin = kLeftMargin;
  cursor_.rightLimit = frame_.textArea.right - kRightGap;
  cursor_.lineHeight = cursor_.baseLineHeight;
  line_.Clear();
  lineText_.Clear();
}

void PageLayout::LayOut(const DisplayItem& item) {
  switch (item.kind) {
    case Text: PlaceText(item.text ? std::string_view(item.text) : std::string_view()); break;
    case AlignLeft:
    case AlignCentre:
    case AlignRight: drawing_.alignment = item.kind - AlignLeft; break;
    case BoldOn: SetBold(true); break;
    case BoldOff: SetBold(false); break;
    case LineBreak: EndLine(0); break;
    case ParagraphBreak: EndParagraph(); break;
    case Tab: PlaceTab(); break;
    case Title: PlaceTitle(item.text ? std::string_view(item.text) : std::string_view()); break;
    case Picture: PlacePicture(uint16_t(item.index), item.inLine != 0); break;
    case EditBox:
    case Button: PlaceControl(item.kind, item.index); break;
    default: break;  // kinds no operation makes
  }
}

void PageLayout::PlaceText(std::string_view text) {
  while (!text.empty()) {
    const Fit fit = NextPiece(text);
    if (fit.count == 0) {
      EndLine(1);  // and try the same text again on the fresh line
      continue;
    }
    RaiseLineHeight(fit.extent.height);
    const std::string_view piece = text.substr(0, size_t(fit.count));
    text.remove_prefix(size_t(fit.count));
    if (cursor_.x == cursor_.leftMargin && !text.empty()) {
      DrawFullLine(piece);
    } else {
      line_.Append({Text, fit.count, fit.extent.width, lineText_.Store(piece)});
    }
    if (text.empty()) {
      cursor_.x += fit.extent.width;
    } else {
      EndLine(1);
    }
  }
}

// How much of the text goes next on the current line; nothing when the line must end
// first. A piece that opens a line and leaves text over fills that line and is drawn at
// once; any other piece waits in the line's stores, which it must fit.
Fit PageLayout::NextPiece(std::string_view text) {
  const int32_t available = cursor_.rightLimit - cursor_.x;
  const bool lineOpen = cursor_.x == cursor_.leftMargin;
  Fit fit = FitWords(*canvas_, text, available, FontFor(drawing_.layoutBold));
  // A word wider than the whole line is broken between letters, so that all of it
  // shows and the pass moves on.
  if (fit.count == 0 && lineOpen) fit = FitCharacters(*canvas_, text, available);
  if (fit.count == 0) return fit;
  if (lineOpen && size_t(fit.count) < text.size()) return fit;
  if (!line_.full() && fit.count <= lineText_.Room()) return fit;
  if (!line_.empty() || !lineOpen) return {};
  // Longer than the whole text store: what fits of it fills this line.
  const int count = lineText_.Room();
  return {count, canvas_->TextExtent(text.substr(0, size_t(count)))};
}

void PageLayout::DrawFullLine(std::string_view piece) {
  static constexpr platform::HorizontalAlign kAlign[] = {
      platform::HorizontalAlign::Left, platform::HorizontalAlign::Centre, platform::HorizontalAlign::Right};
  const platform::Rect band{cursor_.leftMargin, cursor_.y, cursor_.rightLimit, cursor_.y + cursor_.lineHeight};
  const platform::PageFont font = FontFor(drawing_.layoutBold);
  const platform::HorizontalAlign align = kAlign[std::clamp<int32_t>(drawing_.alignment, 0, 2)];
  if (!draws_) return record_.Text(band, piece, font, align, platform::VerticalAlign::Centre);
  canvas_->SelectFont(font);
  canvas_->DrawTextLine(band, piece, align, platform::VerticalAlign::Centre);
}

void PageLayout::PlaceTitle(std::string_view title) {
  const Fit fit = FitWords(*canvas_, title, cursor_.rightLimit, platform::PageFont::Bold);
  if (fit.count > 0) RaiseLineHeight(fit.extent.height);
  const platform::Rect band{client_.left, cursor_.y, client_.right, cursor_.y + cursor_.lineHeight};
  // Drawn in the bold face the title was just measured in.
  const std::string_view shown = title.substr(0, size_t(fit.count));
  if (fit.count > 0 && draws_)
    canvas_->DrawTextLine(band, shown, platform::HorizontalAlign::Centre, platform::VerticalAlign::Top);
  if (fit.count > 0 && !draws_)
    record_.Text(band, shown, platform::PageFont::Bold, platform::HorizontalAlign::Centre, platform::VerticalAlign::Top);
  // Light on dark only while the page is at its top.
  if (frame_.topOffset == 0) {
    if (draws_) canvas_->InvertRect(band);
    else record_.Invert(band);
  }
  cursor_.y += cursor_.lineHeight;
  cursor_.lineHeight = cursor_.baseLineHeight;
  cursor_.x = cursor_.leftMargin;
}

void PageLayout::PlacePicture(int resourceId, bool inLine) {
  // A bitmap that cannot be read takes the whole line and no height of its own: the
  // page shows an empty line where the picture would stand.
  const platform::Size size =
      bitmaps_.BitmapSize(resourceId).value_or(platform::Size{cursor_.rightLimit, 0});
  if (size.width > cursor_.rightLimit - cursor_.x && cursor_.x > cursor_.leftMargin) EndLine(0);
  AppendLineItem({Picture, resourceId, size.width, nullptr});
  RaiseLineHeight(size.height);
  cursor_.x += size.width;
  if (inLine) return;
  FlushLine();
  cursor_.y += cursor_.lineHeight;
  cursor_.lineHeight = cursor_.baseLineHeight;
  cursor_.x = cursor_.leftMargin;
}

void PageLayout::PlaceControl(int32_t kind, int row) {
  int32_t width = 0, height = 0, gap = kControlGap;
  if (kind == EditBox) {
    const EditBoxRecord* record = tables_.editBoxes.Row(row);
    if (!record) return;
    width = record->width;
    height = record->height;
  } else {
    const ButtonRecord* record = tables_.buttons.Row(row);
    if (!record) return;
    width = record->width;
    height = record->height;
    if (record->bitmap) gap = 0;
  }
  if (width > cursor_.rightLimit - cursor_.x) EndLine(0);
  AppendLineItem({kind, row, width, nullptr});
  RaiseLineHeight(height);
  cursor_.x += width + gap;
}

void PageLayout::PlaceTab() {
  if (line_.full()) EndLine(1);
  const int32_t step = cursor_.tabStep;
  if (step < 1) return;  // no font metrics yet: no tab stops
  const int32_t past = ((cursor_.x % step) + step) % step;
  const int32_t advance = step - past;
  if (cursor_.x + advance >= cursor_.rightLimit) return;
  cursor_.x += advance;
  line_.Append({Tab, 0, advance, nullptr});
}

void PageLayout::SetBold(bool on) {
  drawing_.layoutBold = on;
  if (line_.full()) EndLine(1);
  if (line_.empty()) {
    drawing_.lineBold = on;
  } else {
    line_.Append({on ? BoldOn : BoldOff, 0, 0, nullptr});
  }
}

void PageLayout::EndLine(int32_t extra) {
  if (!line_.empty()) FlushLine();
  cursor_.y += cursor_.lineHeight + extra;
  cursor_.lineHeight = cursor_.baseLineHeight;
  cursor_.x = cursor_.leftMargin;
}

// Ends the line and leaves an empty one as tall as it: a line holding a tall picture
// leaves a gap as tall as the picture.
void PageLayout::EndParagraph() {
  if (!line_.empty()) FlushLine();
  cursor_.y += 2 * cursor_.lineHeight;
  cursor_.lineHeight = cursor_.baseLineHeight;
  cursor_.x = cursor_.leftMargin;
}

// A line that has filled the line buffer ends early, as if it had wrapped; the item then
// opens the next line.
bool PageLayout::AppendLineItem(const LineItem& item) {
  if (line_.full()) EndLine(1);
  return line_.Append(item);
}

void PageLayout::RaiseLineHeight(int32_t height) { cursor_.lineHeight = std::max(cursor_.lineHeight, height); }

}  // namespace qf::display

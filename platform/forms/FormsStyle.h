#pragma once
// The style the forms' own controls are drawn with: the application's style with what the forms
// need of it changed.
//
// - A combo box's drop button is 15 pixels wide (17 with the frame), a scroll bar's width: the
//   width the forms were designed for. The text field keeps what the style's wider button would
//   have taken.
// - A text line without the focus draws no caret. The style would have a line whose text code
//   selects show its caret (the caret blinks over a selection), even in a box the user has left,
//   where it then stands still beside the caret of the box the user is in.
class QStyle;

namespace vbf {

// What a line edit keeps around its text: two pixels on each side, and one more after the last
// character for the caret, or it scrolls the text by that pixel.
constexpr int lineEditTextMargins = 2 * 2;
constexpr int lineEditCaretWidth = 1;

// One style for every such control; it goes with the application.
QStyle* formsStyle();

} // namespace vbf

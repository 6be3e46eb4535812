#pragma once
// Plain text (CF_TEXT, Shift-JIS) to and from the Windows clipboard. The
// clipboard is opened for the current task, with no owner window.
// Log tag "qoClipboard".

class qoStr;

// Replaces the clipboard's contents with text. False when the clipboard
// cannot be opened (nothing changes) or the text could not be placed: a
// failed allocation is error 20, a failed lock error 25, a refused hand-over
// error 30 (the block is freed, the clipboard stays empty).
bool clipboardSetText(qoStr text);
// The clipboard offers format (callers pass CF_TEXT, 1).
bool clipboardHasText(unsigned int format);
// The CF_TEXT contents; empty when there is none or the clipboard cannot be
// opened (for example while another program holds it open).
qoStr clipboardGetText();

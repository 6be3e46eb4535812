/*
 * Sets up a key binding and turns its key code into the text shown for it. The name comes from the
 * first rule that fits: letter or digit, named key, function-key number, then plain hexadecimal.
 * Ctrl and Shift take no part in the name.
 */
#include "qocShortcutBinding.h"

namespace {

struct KeyName {
  int code;
  const char* name;
};

// Keys whose name is neither their character nor a function-key number.
const KeyName kKeyNames[] = {
    {0x01, "L"},          {0x02, "R"},          {0x03, "Cancel"},     {0x04, "M"},
    {0x08, "Back"},       {0x09, "Tab"},        {0x0C, "Clear"},      {0x0D, "Return"},
    {0x10, "Shift"},      {0x11, "Ctrl"},       {0x12, "Menu"},       {0x13, "Pause"},
    {0x14, "Capital"},    {0x15, "KANA"},       {0x17, "JUNJA"},      {0x18, "FINAL"},
    {0x19, "漢字"},       {0x1B, "Esc"},        {0x1C, "変換"},       {0x1D, "無変換"},
    {0x1E, "Accept"},     {0x1F, "ModeChange"}, {0x20, "Space"},      {0x21, "PageUp"},
    {0x22, "PageDown"},   {0x23, "End"},        {0x24, "home"},       {0x25, "Left"},
    {0x26, "Up"},         {0x27, "Right"},      {0x28, "Down"},       {0x29, "Select"},
    {0x2A, "Print"},      {0x2B, "Execute"},    {0x2C, "Snapshot"},   {0x2D, "Insert"},
    {0x2E, "Delete"},     {0x2F, "Help"},       {0x5B, "Windows(L)"}, {0x5C, "Windows(R)"},
    {0x5D, "Apps"},       {0x90, "NumLock"},    {0x91, "Scroll"},     {0xA0, "Shift(L)"},
    {0xA1, "Shift(R)"},   {0xA2, "Ctrl(L)"},    {0xA3, "Ctrl(R)"},    {0xA4, "Menu(L)"},
    {0xA5, "Menu(R)"},    {0xBE, "."},
};

const int kFirstFunctionKey = 0x70;  // F1
const int kLastFunctionKey = 0x87;   // F24

}  // namespace

// A fresh binding points at no command, and handleKey refuses its index of -1. Its key code 0x41
// already reads as "A".
qocShortcutBinding::qocShortcutBinding() : commandIndex(-1), keyCode(0x41), ctrl(false), shift(false) {}

qocShortcutBinding::~qocShortcutBinding() {}

qoStr qocShortcutBinding::keyName() const {
  int k = keyCode;
  // Virtual-key codes of letters and digits equal their ASCII codes, so the code prints directly
  // as a character.
  if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) return strFormat("%c", k);
  for (const KeyName& entry : kKeyNames) {
    if (entry.code == k) return qoStr(entry.name);
  }
  // 0x74 - 0x70 + 1 gives 5, so code 0x74 becomes "F5".
  if (k >= kFirstFunctionKey && k <= kLastFunctionKey) return strFormat("F%d", k - kFirstFunctionKey + 1);
  return strFormat("%02x", k);
}

#include "qocGuiwLyrics.h"

#include "qoaSettings.h"

qocGuiwLyrics::qocGuiwLyrics() : part(nullptr), syllable(nullptr) {
  className = "qocGuiwLyrics";
  title = "歌詞設定";
  look = &colours;
  // Opened beside the score without taking the focus from it.
  exStyle = WS_EX_TOOLWINDOW;
  noActivate = true;
}

qocGuiwLyrics::~qocGuiwLyrics() {}

bool qocGuiwLyrics::preferredSize(int& width, int& height) {
  width = 280 + 2 * 4;
  height = 9 * 20 + 10 * 4;
  return true;
}

bool qocGuiwLyrics::closeWindow() {
  return close();
}

bool qocGuiwLyrics::open(qoColorSet* style, qocPart* lyricPart, qocScorePosition* lyric) {
  if (!lyricPart || !lyric) return false;
  look = style ? style : &colours;
  part = lyricPart;
  syllable = lyric;
  qoaSettings* settings = qoaSettings::instance();
  if (settings && settings->lyricsPanelPosition.x >= 0 && settings->lyricsPanelPosition.y >= 0)
    storedPosition = settings->lyricsPanelPosition;
  title = "歌詞設定";
  return true;
}

bool qocGuiwLyrics::close() {
  part = nullptr;
  syllable = nullptr;
  qoaSettings* settings = qoaSettings::instance();
  if (hwnd && settings) settings->lyricsPanelPosition = position();
  if (hwnd) destroyWindow();
  return true;
}

bool qocGuiwLyrics::release(const qocScorePosition* lyric) {
  if (!lyric || lyric != syllable) return false;
  return close();
}

bool qocGuiwLyrics::isShown() const {
  return hwnd != nullptr;
}

bool qocGuiwLyrics::reload() {
  if (!hwnd) return false;
  return redrawIfVisible() || true;
}

#pragma once
// What the import shows while a test runs: every message box is captured
// (text, style and owner) and answered OK, and the product texts are installed
// with the wording the application gives them.

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "qoStr.h"
#include "qocProductTexts.h"

struct CapturedBox {
  std::string text;
  unsigned style;
  HWND__* owner;
};

inline std::vector<CapturedBox>& capturedBoxes() {
  static std::vector<CapturedBox> boxes;
  return boxes;
}

inline int captureBox(HWND__* owner, const char* text, const char*, unsigned style) {
  capturedBoxes().push_back(CapturedBox{text ? text : "", style, owner});
  return IDOK;
}

class ImportProductTexts : public qocProductTexts {
public:
  qoStr formatMessage(int number, qoStr first, qoStr second) const override {
    if (number != 9) return qoStr("");
    return strFormat("未対応の Melvora ファイルです。\n\nこのファイルの形式 ： qom %d.%02d", atoi(first.text()),
                     atoi(second.text()));
  }
  qoStr fileMessage(int number, qoStr text) const override {
    return number == 6 ? qoStr("ファイルが存在しないか読み込めません。\n\n") + text : qoStr("");
  }
  qoStr message(int number) const override {
    return number == 8 ? qoStr("この形式のファイルは読み込む事ができません。\n\n※ Melvora の楽譜ファイル形式ではありません。")
                       : qoStr("");
  }
};

// Installs both for the life of the object.
class ImportMessages {
public:
  ImportMessages() {
    capturedBoxes().clear();
    previous = qoMessageBoxInstall(captureBox);
    qocProductTexts::install(&texts);
  }
  ~ImportMessages() {
    qocProductTexts::uninstall(&texts);
    qoMessageBoxInstall(previous);
  }
  ImportMessages(const ImportMessages&) = delete;
  ImportMessages& operator=(const ImportMessages&) = delete;

  // The texts shown since the last call, each once.
  std::vector<std::string> take() {
    std::vector<std::string> texts;
    for (const CapturedBox& b : capturedBoxes()) texts.push_back(b.text);
    capturedBoxes().clear();
    return texts;
  }

private:
  qoMessageBoxFn previous;
  ImportProductTexts texts;
};

inline const char* const kNotAScoreMessage =
    "この形式のファイルは読み込む事ができません。\n\n※ Melvora の楽譜ファイル形式ではありません。";

#pragma once
// Test helpers of the module definition tests: a scratch folder removed
// afterwards, file bytes and texts, the message boxes shown meanwhile, and
// a definition that sets every stored field away from its default.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mdefDef.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "qoMessageBox.h"
#include "qoStr.h"

typedef std::vector<unsigned char> MdefBytes;

// A folder of its own in the temporary folder; the files and sub-folders
// made through it are removed with it.
class mdefTestFolder {
public:
  mdefTestFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    path = std::string(temp) + "mdefTest_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    CreateDirectoryA(path.c_str(), nullptr);
  }
  ~mdefTestFolder() {
    for (const std::string& f : files) DeleteFileA(f.c_str());
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) RemoveDirectoryA(it->c_str());
    RemoveDirectoryA(path.c_str());
  }
  // name may lie in a sub-folder made with folder().
  std::string file(const std::string& name) {
    files.push_back(path + "\\" + name);
    return files.back();
  }
  std::string folder(const std::string& name) {
    folders.push_back(path + "\\" + name);
    CreateDirectoryA(folders.back().c_str(), nullptr);
    return folders.back();
  }

  std::string path;
  std::vector<std::string> files;
  std::vector<std::string> folders;
};

inline MdefBytes mdefBytesOf(const std::string& file) {
  MdefBytes bytes;
  FILE* f = fopen(file.c_str(), "rb");
  if (!f) return bytes;
  int c;
  while ((c = fgetc(f)) != EOF) bytes.push_back((unsigned char)c);
  fclose(f);
  return bytes;
}

// A text's bytes, for comparing with literals.
inline std::string mdefStrOf(const qoStr& text) {
  return std::string(text.text(), text.length());
}

// Writes the bytes as they stand (the literals are Shift-JIS already).
inline void mdefWriteText(const std::string& path, const std::string& text) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

// While one lives, every message box is kept in texts instead of shown
// (the message service opened for it when none is).
class mdefBoxCapture {
public:
  mdefBoxCapture() : opened(qoMessageBox::instance() == nullptr) {
    if (opened) qoMessageBox::open("qomva");
    current() = this;
    before = qoMessageBoxInstall(&capture);
  }
  ~mdefBoxCapture() {
    qoMessageBoxInstall(before);
    current() = nullptr;
    if (opened) qoMessageBox::close();
  }
  mdefBoxCapture(const mdefBoxCapture&) = delete;
  mdefBoxCapture& operator=(const mdefBoxCapture&) = delete;

  std::vector<std::string> texts;

private:
  static mdefBoxCapture*& current() {
    static mdefBoxCapture* capturing = nullptr;
    return capturing;
  }
  static int capture(HWND__*, const char* text, const char*, unsigned) {
    if (current()) current()->texts.push_back(text ? text : "");
    return IDOK;
  }
  bool opened;
  qoMessageBoxFn before = nullptr;
};

inline void mdefWriteBytes(const std::string& file, const MdefBytes& bytes) {
  FILE* f = fopen(file.c_str(), "wb");
  if (!f) return;
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// Every stored field differs from its default; a 255-byte text, Japanese
// texts, a signed byte below 0 and a drum set with keys.
inline void mdefFillSample(mdefDef& d) {
  d.info.name = "テスト音源";
  d.info.versionMajor = 65535;
  d.info.versionMinor = 7;
  d.info.label = std::string(255, 'S').c_str();
  d.info.memo = std::string(300, 'm').c_str();
  for (int i = 0; i < 6; ++i) d.info.vendor.texts[i] = ("vendor " + std::to_string(i)).c_str();
  d.info.vendor.flag = 0;
  d.info.numberA = -5;
  d.info.numberB = 127;
  d.info.ports = 4;
  d.info.noteOffMode = 2;
  d.info.temperOutMode = 2;
  unsigned char* flags[9] = {&d.info.drumOnEveryPort, &d.info.useTone,        &d.info.useBank,
                             &d.info.useProgramPage,  &d.info.useGroup2,      &d.info.useChannelPage,
                             &d.info.useInstPreview,  &d.info.useInstKeys,    &d.info.useChannelExtendFx};
  for (int i = 0; i < 9; ++i) *flags[i] = (unsigned char)(i % 2);
  d.addProgram(1, 0, 0, 0, "Grand Piano");
  d.addProgram(1, 127, 121, 3, "");
  mdefProgram* drums = d.addProgram(2, 48, 120, 0, "オーケストラ");
  drums->flag = 9;
  drums->keys.append(new mdefKey(27, "High Q", "HQ"));
  drums->keys.append(new mdefKey(88, "", "Applaus"));
  drums->keys.append(new mdefKey(255, "鍵", ""));
}

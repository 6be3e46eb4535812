// Writes the install tree the program reads at start-up, besides the control
// skins and the glyph files, which have generators of their own:
//   gen_install.exe <stage folder>
// system\image: "tool-icons.bmp", "icon-menu.bmp", "logo.bmp",
// "logo-qomva.bmp";
// system\main-sw: the eleven switch pictures; system\menu-pull: the palette
// menu's check mark, faces, category icons and category pictures;
// system\setting: "tempo.txt", "trans.txt"; manual\doc\vqs-conv:
// "index.html"; and the factory folders the
// first start copies to the user's home, present even when empty.
#include <windows.h>

#include <cstdio>

#include "genInstall.h"
#include "qoBitmap.h"
#include "qoFileAccess.h"

bool makeFolder(qoStr folder) {
  qoFileAccess files;
  if (files.createFolderPath(folder)) return true;
  fprintf(stderr, "cannot create %s\n", folder.text());
  return false;
}

bool saveBitmap(qoBitmap& picture, qoStr path) {
  GdiFlush();
  if (picture.saveFile(path)) return true;
  fprintf(stderr, "cannot write %s\n", path.text());
  return false;
}

// Lines are written in text mode, so they end in CR LF as the readers
// expect of a file of this system.
static bool writeLines(qoStr path, const char* const* lines, int count) {
  FILE* file = fopen(path.text(), "w");
  if (!file) {
    fprintf(stderr, "cannot write %s\n", path.text());
    return false;
  }
  for (int i = 0; i < count; ++i) fprintf(file, "%s\n", lines[i]);
  return fclose(file) == 0;
}

// Tempo presets: metronome value, TAB, tempo word.
static const char* const kTempoLines[] = {
    "40\tGrave",     "46\tLargo",      "52\tLento",    "56\tAdagio",   "63\tLarghetto",
    "72\tAndante",   "84\tAndantino",  "96\tModerato", "108\tAllegretto", "132\tAllegro",
    "160\tVivace",   "176\tPresto",    "200\tPrestissimo"};

// Transpositions: semitones the instrument sounds from the written pitch
// (negative: lower), TAB, the name shown in the transposition box.
static const char* const kTransLines[] = {
    "0\t移調なし",        "-2\tB♭ 管",         "-3\tA 管",
    "-5\tG 管",           "-7\tF 管",          "-9\tE♭ 管（低音）",
    "3\tE♭ 管",           "2\tD 管",           "-14\tB♭ 管（低音）",
    "-12\t１オクターブ下", "12\t１オクターブ上"};

bool writeSettings(qoStr stage) {
  qoStr folder = stage + "\\system\\setting";
  if (!makeFolder(folder)) return false;
  return writeLines(folder + "\\tempo.txt", kTempoLines,
                    (int)(sizeof(kTempoLines) / sizeof(kTempoLines[0]))) &&
         writeLines(folder + "\\trans.txt", kTransLines,
                    (int)(sizeof(kTransLines) / sizeof(kTransLines[0])));
}

// The install side of the folders the first start copies (the setting
// folder has its tables); their factory contents come from other
// generators or are none yet.
bool makeFactoryFolders(qoStr stage) {
  const char* names[] = {"preset-part", "module", "temper", "template", "samples", "menu-user"};
  for (const char* name : names)
    if (!makeFolder(stage + "\\system\\" + name)) return false;
  return true;
}

// The page "説明書" of the audio environment conversion tool opens.
static const char* const kConvManualLines[] = {
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">",
    "<title>Audio 環境変換ツール</title></head><body>",
    "<h1>Audio 環境変換ツール</h1>",
    "<p>以前の Audio 製品の楽器、プリセット、波形ファイルを内蔵音源のフォルダへ写します。</p>",
    "<ol><li>「変換前フォルダ」に以前の製品のフォルダを指定します。</li>",
    "<li>「実行」を押すと、prs、wave、inst フォルダの中のファイルが同じ位置へ写されます。</li></ol>",
    "<p>変換後フォルダにすでにあるファイルは上書きされません。変換前フォルダの内容はそのまま残ります。",
    "不要になりましたら手動で削除してください。</p>",
    "</body></html>",
};

bool writeManualPages(qoStr stage) {
  qoStr folder = stage + "\\manual\\doc\\vqs-conv";
  if (!makeFolder(folder)) return false;
  return writeLines(folder + "\\index.html", kConvManualLines,
                    (int)(sizeof(kConvManualLines) / sizeof(kConvManualLines[0])));
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: gen_install STAGE_FOLDER\n");
    return 2;
  }
  qoStr stage = argv[1];
  bool ok = writeToolIcons(stage) && writeMenuIcons(stage) && writeLogo(stage) &&
            writeAboutLogo(stage) &&
            writeMainSwitches(stage) && writePullMenu(stage) && writeSettings(stage) &&
            makeFactoryFolders(stage) && writeManualPages(stage);
  return ok ? 0 : 1;
}

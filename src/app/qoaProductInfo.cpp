/*
 * Supplies product names, switches, version text and numbered messages from fixed strings and two
 * small files. formatMessage and fileMessage handle the numbers that take inserted text and pass
 * the rest to message, which falls back to a generic text carrying the number. createGlobal stores
 * the single instance and registers it with qocProductTexts; destroyGlobal withdraws it before
 * deleting it. versionText stands apart from the instance and needs the path service only for the
 * pack text.
 */
#include "qoaProductInfo.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "qoFieldScanner.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoaPath.h"

const char* const kQoaVersionMajor = "9";
const char* const kQoaVersionMinor = "77";
const char* const kQoaVersionRelease = "230922";

static qoaProductInfo* g_productInfo = nullptr;

qoaProductInfo::qoaProductInfo()
    : useManual(false), showUserPath(true), showHomePath(false), m_extraText(""),
      m_secondNotice("") {}

qoaProductInfo::~qoaProductInfo() {}

bool qoaProductInfo::readInfo(qoStr folder) {
  FILE* file = fopen((folder + "\\ver\\info.txt").text(), "r");
  if (!file) return false;
  char line[2048];
  qoFieldScanner scanner;
  // A line of more than 2047 characters arrives in pieces, and each further piece is parsed as if
  // it were a new line with its own key.
  while (fgets(line, sizeof line, file)) {
    const char* p = skipBlanks(line);
    if (*p == '\0' || *p == '\r' || *p == '\n') continue;
    // From here p stands behind the key, where both kinds of value are read from.
    p = scanner.readField(p);
    qoStr key(scanner.text());
    if (key == "2nd.copyright") {
      // The rest of the line as it stands: blanks inside and the line end
      // are part of the notice.
      m_secondNotice = qoStr(skipBlanks(p));
    } else if (key == "use.manual" || key == "show.user.path" || key == "show.home.path") {
      scanner.readField(p);
      // Compared with zero, so 2 switches an option on just as 1 does.
      bool on = scanner.toInt() != 0;
      if (key == "use.manual") {
        useManual = on;
      } else if (key == "show.user.path") {
        showUserPath = on;
      } else {
        showHomePath = on;
      }
    }
  }
  fclose(file);
  return true;
}

bool qoaProductInfo::setExtraText(qoStr text) {
  m_extraText = text;
  return true;
}

qoStr qoaProductInfo::extraText() const {
  return m_extraText;
}

bool qoaProductInfo::setSecondNotice(qoStr text) {
  m_secondNotice = text;
  return true;
}

qoStr qoaProductInfo::secondNotice() const {
  return m_secondNotice;
}

qoStr qoaProductInfo::productName() const {
  return qoStr("Tarnwick Melvora Pro");
}

qoStr qoaProductInfo::plainProductName() const {
  return qoStr("Tarnwick Melvora");
}

// Texts that are filled in are joined rather than formatted: a formatted
// text is limited in length, a path or an identifier is not.
qoStr qoaProductInfo::formatMessage(int number, qoStr first, qoStr second) const {
  switch (number) {
    case 9:
      // The minor version is padded to two digits: "9" and "5" give "qom 9.05". atoi yields 0 for
      // a text that does not start with a number.
      return strFormat("未対応の Melvora ファイルです。\n\nこのファイルの形式 ： qom %d.%02d",
                       atoi(first.text()), atoi(second.text()));
    case 10:
      return strFormat(
          "新しい形式の Melvora ファイルです。最新版を使用することで読み込むことが出来ます。\n\n"
          "このファイルの形式 ： qom %d.%02d\n\n",
          atoi(first.text()), atoi(second.text()));
    case 11:
      return qoStr("ファイルの内容が壊れています。\n\nID : ") + first + "\n\n" + second;
  }
  return message(number);
}

qoStr qoaProductInfo::fileMessage(int number, qoStr text) const {
  switch (number) {
    case 6:
      return qoStr("ファイルが存在しないか読み込めません。\n\n") + text;
    // Number 11 has two forms: here the identifier stands alone, while formatMessage adds a second
    // text below it.
    case 11:
      return qoStr("ファイルの内容が壊れています。\n\nID : ") + text;
    case 12:
      return qoStr("音源定義「 ") + text +
             " 」が見つかりません。音源定義を用意してからやり直してください。";
  }
  return message(number);
}

qoStr qoaProductInfo::message(int number) const {
  switch (number) {
    case 0:
      return qoStr("");
    case 1:
      // Goes through the virtual productName, so a derived object handed to createGlobal can
      // change this text.
      return productName();
    case 2:
      return qoStr("Copyright (C) Tarnwick. All rights reserved.");
    case 3:
      return secondNotice();
    case 4:
      return qoStr("Tarnwick");
    case 5:
      return extraText();
    case 7:
      return qoStr(
          "現在のバージョンでは認識できない形式がファイルに含まれています。\n\n"
          "※ このファイルを読み込むには最新版を使用してください。\n\n");
    case 8:
      return qoStr(
          "この形式のファイルは読み込む事ができません。\n\n"
          "※ Melvora の楽譜ファイル形式ではありません。");
    case 13:
      return qoStr("印刷データがありません。");
    case 14:
      return qoStr(
          "小節が入り切りません。以下の対処を行ってください。\n\n"
          "１．小節数を固定にしている場合は小節数を減らすか固定チェックを外す。\n"
          "２．音符の間隔を小さくする。\n"
          "３．小節の最小幅を小さくする。\n"
          "４．歌詞使用時は歌詞のフォントを小さくする。\n"
          "５．横の余白やのりしろを小さくする。\n"
          "６．五線の高さを小さくする。");
    case 15:
      return qoStr(
          "段が入り切りません。以下の対処を行ってください。\n\n"
          "１．段数を固定にしている場合は段数を減らすか固定チェックを外す。\n"
          "２．段や行の間隔を小さくする。\n"
          "３．タイトルの高さを小さくする。\n"
          "４．歌詞使用時は歌詞のフォントを小さくする。\n"
          "５．縦の余白を小さくする。\n"
          "６．五線の高さを小さくする。");
    case 16:
      return qoStr("環境が破損しています。再インストールを行ってください。");
  }
  // Numbers 6 and 9 to 12 also end here when asked for without their inserted texts, so message(6)
  // shows the generic text with 6.
  return strFormat("エラーが発生しました。エラー番号：%d", number);
}

qoaProductInfo* qoaProductInfo::instance() {
  return g_productInfo;
}

// The earlier instance is deleted first, so the object passed in must not be the current one. It
// must come from new, since destroyGlobal deletes it.
bool qoaProductInfo::createGlobal(qoaProductInfo* object) {
  destroyGlobal();
  g_productInfo = object ? object : new (std::nothrow) qoaProductInfo();
  if (!g_productInfo) {
    traceLog("E:%s:%d\n", "qoaProductInfo", 1);
    return false;
  }
  qocProductTexts::install(g_productInfo);
  return true;
}

bool qoaProductInfo::destroyGlobal() {
  // Uninstalling comes before the delete, so the registration is withdrawn while the object still
  // exists. On the first createGlobal the pointer is null here.
  qocProductTexts::uninstall(g_productInfo);
  delete g_productInfo;
  g_productInfo = nullptr;
  return true;
}

bool appendPackText(qoStr& text) {
  qoaPath* paths = qoaPath::instance();
  if (!paths) return false;
  FILE* file = fopen((paths->installFolder + "\\ver\\pack.dat").text(), "r");
  if (!file) return false;
  char line[1024];
  // An empty file leaves nothing in the buffer, so it is made an empty text; the call still
  // succeeds.
  if (!fgets(line, sizeof line, file)) line[0] = '\0';
  fclose(file);
  text = text + line;
  return true;
}

qoStr versionText(bool withPrefix) {
  qoStr text(withPrefix ? "Ver." : "");
  qoStr release(kQoaVersionRelease);
  // The result can be ignored: on failure release stays "230922", and the prefixed text is
  // "Ver.9.77.230922".
  appendPackText(release);
  return text + kQoaVersionMajor + "." + kQoaVersionMinor + "." + release;
}

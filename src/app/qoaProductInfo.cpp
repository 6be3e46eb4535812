#include "qoaProductInfo.h"

#include <cstdlib>

const char* const kQoaVersionMajor = "9";
const char* const kQoaVersionMinor = "77";
const char* const kQoaVersionRelease = "230922";

qoaProductInfo::qoaProductInfo() {}

qoaProductInfo::~qoaProductInfo() {}

qoStr qoaProductInfo::productName() const {
  return qoStr("Tarnwick Melvora Pro");
}

qoStr qoaProductInfo::plainProductName() const {
  return qoStr("Tarnwick Melvora");
}

qoStr qoaProductInfo::formatMessage(int number, qoStr first, qoStr second) const {
  if (number == 10) {
    return strFormat(
        "新しい形式の Melvora ファイルです。最新版を使用することで読み込むことが出来ます。\n\n"
        "このファイルの形式 ： qom %d.%02d\n\n",
        atoi(first.text()), atoi(second.text()));
  }
  return message(number);
}

qoStr qoaProductInfo::fileMessage(int number, qoStr text) const {
  // Joined rather than formatted: a formatted text is limited in length, a
  // path is not.
  if (number == 6) return qoStr("ファイルが存在しないか読み込めません。\n\n") + text;
  return message(number);
}

qoStr qoaProductInfo::message(int number) const {
  if (number == 8) {
    return qoStr(
        "この形式のファイルは読み込む事ができません。\n\n"
        "※ Melvora の楽譜ファイル形式ではありません。");
  }
  return strFormat("エラーが発生しました。エラー番号：%d", number);
}

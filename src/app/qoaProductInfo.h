#pragma once
// Product names, the switches of the install folder's "\ver\info.txt", the
// numbered messages of file handling, printing and layout, and the
// program's version constants and version text. One program-wide instance
// (createGlobal, instance()), which is also the score files' numbered
// texts.

#include "qoStr.h"
#include "qocProductTexts.h"

// The version of the program: "9", "77", "230922".
extern const char* const kQoaVersionMajor;
extern const char* const kQoaVersionMinor;
extern const char* const kQoaVersionRelease;

class qoaProductInfo : public qocProductTexts {
public:
  qoaProductInfo();
  qoaProductInfo(const qoaProductInfo&) = delete;
  qoaProductInfo& operator=(const qoaProductInfo&) = delete;

  ~qoaProductInfo() override;
  // Reads folder + "\ver\info.txt" (keys "2nd.copyright", "use.manual",
  // "show.user.path", "show.home.path"; a later key wins). False when the
  // file cannot be opened; the fields then keep their values.
  virtual bool readInfo(qoStr folder);
  // True.
  virtual bool setExtraText(qoStr text);
  virtual qoStr extraText() const;
  // True.
  virtual bool setSecondNotice(qoStr text);
  // The about box's second notice line, line end included as read.
  virtual qoStr secondNotice() const;
  // The name shown to the user: "Tarnwick Melvora Pro".
  virtual qoStr productName() const;
  // The name used for folders and registry keys: "Tarnwick Melvora".
  virtual qoStr plainProductName() const;
  // Format messages 9 and 10 (the values read as major and minor version)
  // and 11 (two texts); any other number gives message(number).
  qoStr formatMessage(int number, qoStr first, qoStr second) const override;
  // File messages 6 (a path), 11 (a record identifier) and 12 (a sound-module
  // definition name); any other number gives message(number).
  qoStr fileMessage(int number, qoStr text) const override;
  // 0 empty, 1 product name, 2 rights notice, 3 second notice, 4 maker, 5
  // extra text, 7, 8 and 13 to 16 fixed texts; any other number
  // "エラーが発生しました。エラー番号：%d".
  qoStr message(int number) const override;

  static qoaProductInfo* instance();
  // Replaces an earlier instance with the given object (the service takes
  // it over) or a new one, and installs it as the score files' texts; false
  // when it cannot be allocated.
  static bool createGlobal(qoaProductInfo* object = nullptr);
  static bool destroyGlobal();

  bool useManual;     // false: no manual item in the help menu
  bool showUserPath;  // true: the about box shows the home folder
  bool showHomePath;  // false: the about box hides the sound environment folder

private:
  qoStr m_extraText;
  qoStr m_secondNotice;
};

// "Ver." (with the prefix) + "9.77.230922", the first line of the install
// folder's "\ver\pack.dat" (line end included) following the release.
qoStr versionText(bool withPrefix);
// Appends the first line of the install folder's "\ver\pack.dat" to the
// text; false, leaving the text alone, when there is no such file or no
// path service.
bool appendPackText(qoStr& text);

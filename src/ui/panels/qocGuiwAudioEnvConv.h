#pragma once
// The modal tool "Audio 環境変換ツール": takes the instrument, preset and
// wave files of the maker's earlier audio product over into the built-in
// sound source's folder, under the same relative paths, giving instruments
// and presets this source's extensions. Nothing at the destination is ever
// replaced and the source folder is left as it was; the sound source then
// rescans its instrument list. The main window builds one per command, runs
// it modally and destroys it. Interface thread only.

#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType3.h"
#include "qoColorSet.h"
#include "qoStrList.h"
#include "qoWinDialogStd.h"

class qoWinStatus;

class qocGuiwAudioEnvConv : public qoWinDialogStd {
public:
  enum {
    kSourceFieldId = 5407,
    kDestinationFieldId = 5408,
    kBrowseId = 5409,
    kRunId = 5411,
    kCloseId = 5412,
    kManualId = 5413,
  };
  // The six searches, in search order.
  enum { kListPrs, kListWav, kListWork, kListInst, kListAWork, kListAInst, kListCount };

  qocGuiwAudioEnvConv();
  ~qocGuiwAudioEnvConv() override;
  // 600 x 120.
  bool preferredSize(int& width, int& height) override;
  // The controls with the panel style, texts and ids, then the notice.
  bool onBuildContent() override;
  // Also stops a running search.
  int endCancel() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  // The folders into the fields (fitted to their width), then the enabled
  // states. True.
  virtual bool refreshValues();
  // Folder controls and "実行" are disabled while busy. True.
  virtual bool updateEnabled();
  virtual bool layoutControls();
  // The command table; false for ids it does not handle.
  virtual bool onControlCommand(int id, int value);

  // The registry's folder of the earlier product, else the documents
  // folder + "\Tarnwick Audio", else empty.
  virtual qoStr defaultSourceFolder();
  // A committed text of the source field becomes the source folder; other
  // ids are ignored. True.
  virtual bool storeFolderText(int id, qoStr text);
  virtual bool sourceEdited();
  // "実行": search, then convert or tell why not. True.
  virtual bool run();
  // The modal run over an owner stays reachable beside "実行".
  using qoWinDialogStd::run;
  // Fills the six lists; the number of files found, 0 for an empty
  // folder, or -1 when the search was cancelled.
  virtual int findTargets(qoStr folder);
  // Copies every listed file under a progress window of count steps, then
  // the sound source rescans. True when every copy succeeded; otherwise
  // the first failed destination is shown.
  virtual bool convertAll(int count);
  // Copies each file of one list; answers the number of failed copies and
  // keeps the first failed path in firstFailure.
  virtual int convertFiles(const qoStrList& list, qoWinStatus* progress);
  // The notice again, busy and cancel cleared, refreshed. True.
  virtual bool resetNotice();
  // Proposed source, destination (the sound folder) and title. True.
  virtual bool setup();

  // The destination path of a found file, with the new extension; empty
  // when the path does not lie below the source folder.
  qoStr destinationFor(qoStr path);

  qoStr sourceFolder;
  qoStr destinationFolder;
  bool busy;
  bool cancelRequested;
  qoStrList lists[kListCount];
  int failedCopies;       // of the last conversion
  qoStr firstFailure;     // destination of its first failed copy

  qoCtrlType1 sourceLabel;
  qoCtrlType20 sourceField;
  qoCtrlType3 browseButton;
  qoCtrlType1 destinationLabel;
  qoCtrlType20 destinationField;
  qoCtrlType1 noticeLabel;
  qoCtrlType3 runButton;
  qoCtrlType3 closeButton;
  qoCtrlType3 manualButton;
  qoColorSet colours;  // the look without a style

  // The registry key of the earlier product's folder (default value).
  static const char* const kRegistryKey;
};

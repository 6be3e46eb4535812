#pragma once
// The score file service under test: scripted message boxes and save
// dialog, recording host, sound side and colouring window, and a service
// whose container payloads and free-compatible writers are the test's own.
// The container frame, the safe file writing and the file probing are the
// program's.

#include <string>
#include <vector>

#include "../model/qocScoreTestEnv.h"
#include "qoByteBuffer.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoFindFile.h"
#include "qoMemReader.h"
#include "qoMessageBox.h"
#include "qoStrList.h"
#include "qocFile.h"
#include "qocProductTexts.h"
#include "qocScoreHost.h"
#include "qocScoreSound.h"
#include "qocTemperColouringHost.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "qofScoreFree20.h"
#include "qofScoreFree25.h"
#include "qofScoreFree30.h"
#include "qofTextScoreFile.h"

struct ShownBox {
  std::string text;
  unsigned style;
};

// What the boxes and the save dialog showed and are to answer.
struct FileScript {
  std::vector<ShownBox> boxes;
  std::vector<int> answers;  // taken in order; IDOK (or IDYES for Yes/No) when used up
  // The save dialog: its answer, and what it was shown.
  bool confirm = false;
  std::string chosenPath;
  DWORD chosenFilter = 1;
  int dialogCalls = 0;
  std::string shownInitial;
  std::string shownTitle;
  // Payloads: results of the test writer's and reader's steps.
  int prepareResult = 0;
  int bodyResult = 0;
  int payloadReadResult = 0;
  int textReadResult = 0;
  int textReads = 0;
  std::vector<std::string> freeSaves;  // "<writer> <path>"
  bool freeAnswer = true;
  std::vector<std::string> calls;  // host, sound and window calls
};

extern FileScript g_script;

// Writes the save time and the score's title as its payload.
class TestDocWriter : public qofDocWriter {
public:
  int prepareWorkstation(suWs*) override { return g_script.prepareResult; }
  int writeSaveTime(qoByteBuffer& out, qocScore* score) override {
    score->saveTime = "20230922101112";
    out.appendBytes(score->saveTime.text(), 14);
    return 0;
  }
  int writeScoreBody(qoByteBuffer& out, qocScore* score) override {
    out.appendBytes(score->title.text(), score->title.length() + 1);
    return g_script.bodyResult;
  }
};

class TestDocReader : public qofDocReader {
public:
  int readSaveTime(qoMemReader& in, qocScore* score) override {
    char stamp[15] = {0};
    if (!in.read(stamp, 14)) return 11;
    score->saveTime = stamp;
    return 0;
  }
  int readScorePayload(qoMemReader& in, qocScore* score) override {
    score->title = in.readCString();
    return g_script.payloadReadResult;
  }
};

class TestTextScoreFile : public qofTextScoreFile {
public:
  int read(qoWinStatus*, qoWin*, qoStr, qocScore*) override {
    ++g_script.textReads;
    return g_script.textReadResult;
  }
};

template <class Base>
class RecordingFree : public Base {
public:
  explicit RecordingFree(const char* name) : name(name) {}
  bool saveToPath(qoStr path, qocScore*) override {
    g_script.freeSaves.push_back(name + " " + path.text());
    return g_script.freeAnswer;
  }
  std::string name;
};

class TestFile : public qocFile {
public:
  TestFile() {
    delete free20;
    delete free25;
    delete free30;
    free20 = new RecordingFree<qofScoreFree20>("2.0");
    free25 = new RecordingFree<qofScoreFree25>("2.5");
    free30 = new RecordingFree<qofScoreFree30>("3.0");
  }

protected:
  qofDocWriter* makeDocWriter() override { return new TestDocWriter(); }
  qofDocReader* makeDocReader() override { return new TestDocReader(); }
  qofTextScoreFile* makeTextScoreFile() override { return new TestTextScoreFile(); }
};

// The application's side, as far as the service reaches it.
class RecordingFileHost : public qocScoreHost {
public:
  bool setDocumentTitle(qoStr path, bool saved) override {
    g_script.calls.push_back(std::string("title ") + path.text() + (saved ? " saved" : ""));
    qocScore* score = qocScore::instance();
    if (saved) score->modified = 0;
    score->filePath = path;
    return true;
  }
  bool setModified(bool) override { return true; }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
};

class RecordingSound : public qocScoreSound {
public:
  bool stopSound() override { return true; }
  bool dropPartState() override { return true; }
  bool releaseDocumentData() override { return true; }
  bool stopPlayback() override { return true; }
  bool releasePerformance(qocScore*) override { return true; }
  bool refreshSoundPanels() override {
    g_script.calls.push_back("sound panels");
    return true;
  }
};

class RecordingColouring : public qocTemperColouringHost {
public:
  bool giveColouring(qofDocWriter*) override {
    g_script.calls.push_back("give colouring");
    return true;
  }
  bool takeColouring(qofDocReader*) override {
    g_script.calls.push_back("take colouring");
    return true;
  }
};

// Numbered texts that name their number and values.
class TaggedTexts : public qocProductTexts {
public:
  qoStr formatMessage(int number, qoStr first, qoStr second) const override {
    return strFormat("format %d ", number) + first + "." + second;
  }
  qoStr fileMessage(int number, qoStr text) const override {
    return strFormat("file %d ", number) + text;
  }
  qoStr message(int number) const override { return strFormat("message %d", number); }
};

class qocFileTest : public qocScoreTestEnv {
protected:
  void SetUp() override;
  void TearDown() override;

  // A file of these bytes at path (a name below home, or a full path).
  void writeBytes(const std::string& path, const std::string& bytes);
  std::string readBytes(const std::string& path);
  bool exists(const std::string& path);
  // "QOMV-SCORE" in its 16-byte field, the version bytes and the rest of a
  // container (not checked by the probe).
  std::string binaryScore(int major, int minor);
  std::string boxText(size_t i) const {
    return i < g_script.boxes.size() ? g_script.boxes[i].text : std::string("<no box>");
  }
  void answerDialog(const std::string& path, DWORD filter) {
    g_script.confirm = true;
    g_script.chosenPath = path;
    g_script.chosenFilter = filter;
  }

  TestFile file;
  RecordingFileHost host;
  RecordingSound sound;
  RecordingColouring colouring;
  TaggedTexts texts;
  std::string backup;  // the backup folder
  qocFile* previousFile = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  const qoFileAccessApi* previousApi = nullptr;
};

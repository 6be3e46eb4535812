#pragma once
// The score test environment with a scripted score file service in place of
// the real one, shared by the score's own tests and by the tests of the
// layers above that watch the score (application object, edit manager).

#include <string>

#include "qocFile.h"
#include "qocScoreTestEnv.h"

// The score file service as the score sees it: answers as told and, on
// success, leaves one section of two bars in the score.
class ScriptedFile : public qocFile {
public:
  bool readScore(qoWinStatus*, qoWin*, qoStr path, qocScore* target, int major, int minor) override {
    ++calls;
    seenPath = path.text();
    seenMajor = major;
    seenMinor = minor;
    if (answer) {
      target->appendPart(1);
      target->insertSection(0, 40, 2);
    }
    return answer;
  }

  bool answer = true;
  int calls = 0;
  std::string seenPath;
  int seenMajor = 0;
  int seenMinor = 0;
};

class qocScoreFileTestEnv : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    previousFile = qocFile::setInstance(&file);
  }
  void TearDown() override {
    qocFile::setInstance(previousFile);
    qocScoreTestEnv::TearDown();
  }

  ScriptedFile file;
  qocFile* previousFile = nullptr;
};

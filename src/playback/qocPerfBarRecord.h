#pragma once
// One bar as the play order sees it: its index and display number, the
// navigation marks its conductor items set (repeats, endings, counted
// sections, D.C., D.S., segno, To Coda, Coda, Fine), and what resolving
// the play order writes (passes done, jumps taken, the pass on which a
// copy is played). The timeline builder makes one per score bar; the
// play-order stages clone them. Every field starts at 0.

class qocPerfBarRecord {
public:
  qocPerfBarRecord();
  qocPerfBarRecord(const qocPerfBarRecord&) = delete;
  qocPerfBarRecord& operator=(const qocPerfBarRecord&) = delete;
  virtual ~qocPerfBarRecord();
  // Every field of other. True.
  virtual bool copyFrom(const qocPerfBarRecord& other);
  // A new record with copyFrom; none when it cannot be allocated.
  virtual qocPerfBarRecord* clone() const;

  int barIndex;       // in the score's bar list
  int displayNumber;  // 0 for a bar that is not counted
  unsigned char anchor;  // opens a repeat or counted section, or holds a segno
  int repeatWord;   // 1, 2, 4: a 2-, 3-, 4-times section starts; 0x10.. ends
  int barlineWord;  // 0x100 start-repeat, 0x200 end-repeat
  int voltaWord;    // bit 2^n: the ending for pass n (1..8) begins here
  int dcWord;       // not 0: D.C.; 0x10000000 con, 0x20000000 senza forced
  int dsWord;       // 1 D.S.; 2, 4, 8, 0x10 D.S. to segno 1..4; forcing as dcWord
  int toWord;       // 1 To Coda; 2, 4, 8, 0x10 To Coda 1..4
  int codaWord;     // numbered as toWord
  int segnoWord;    // numbered as toWord
  unsigned char fine;
  int passesDone;
  int jumpTaken;
  int dsTaken;
  int toTaken;
  short passNumber;  // the pass on which this copy is played, 1 the first
};

#pragma once
// The message boxes of the environment tool: the program-wide service with
// the tool's caption, or one without a caption where no program entry opened
// it (in tests); the boxes still go through the installed answerer.

class qoMessageBox;

qoMessageBox& toolBoxes();

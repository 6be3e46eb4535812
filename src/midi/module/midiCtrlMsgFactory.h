#pragma once
// The controller message object that fits a definition entry's kind: 3
// pitch bend, 4 program change, 5 control change, 6 RPN, 7 NRPN, 8..15
// system exclusive; none for any other kind or no entry. The caller owns
// it and binds it.

class mdefOutForm;
class midiCtrlMsg;

midiCtrlMsg* midiCtrlMsgCreate(const mdefOutForm* entry);

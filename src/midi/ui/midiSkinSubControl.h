#pragma once
// The skinned control that shows a module value in one of its three
// forms: a knob picture, a fader or a switch. The parameter controls and
// the channel strip's value control both make theirs here.

class qoCtrl;

// Types in the order the definitions number them.
enum { midiSubNone = 0, midiSubKnob = 1, midiSubFader = 2, midiSubSwitch = 3 };

// A new control of the type, the caller's; none for another type or when
// it cannot be allocated.
qoCtrl* midiMakeSkinSubControl(int type);

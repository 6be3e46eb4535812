#pragma once
// One row of an effect type's parameter table: what the editors, the
// control conversions and the stored layout need of one parameter. A type
// keeps its rows in a static array in display order and hands them to the
// base (suFx::setParamTable); the base then answers the per-id operations
// (name, kind, control range, defaults, setControl, control, value text,
// stored values) from the table, so that each type writes only what is its
// own. Rows are plain data; none is owned by a unit.

class suFx;

struct suFxParamRow {
  // How a control value becomes the value.
  enum Conversion {
    kSwitch = 0,   // the value is the control itself (power: the 8-bit power)
    kLinear = 1,   // fromControl / toControl over min .. max
    kBipolar = 2,  // fromBipolarControl / toBipolarControl over min .. max
    kCustom = 3,   // the type converts (it overrides setControl and control)
  };
  // How valueText writes the value.
  enum Text {
    kTextNone = 0,
    kTextFormat = 1,  // format with the value ("%.2f ms")
    kTextGain = 2,    // gainText ("+3.00 dB")
    kTextDryWet = 3,  // dryWetText
    kTextType = 4     // the type writes it (it overrides valueText)
  };
  // Where the row is listed and what it stands for.
  enum Flags {
    kHidden = 1,         // never listed by listParams (stored or set by id only)
    kDryWet = 2,         // role 4; left out of the list and fully wet with wetOnly
    kReverbControl = 4,  // listed only with reverbControlEnabled; value is reverbControl
    kLayout = 8,         // a layout marker row (id 10001 or 10002), listed only
    kNoClamp = 16        // the type limits the value itself (limitParams skips it)
  };
  // How getStored writes the value.
  enum StoredForm {
    kStoredNone = 0,  // not stored
    kStoredByte = 1,  // 8 bits unsigned (whole-number values)
    kStoredDouble = 2,
    kStoredSignedByte = 3  // 8 bits signed (the power switch)
  };

  int id;
  const char* name;  // Shift-JIS, as the editors show it
  int kind;          // suFx::kKind...
  int conversion;
  int controlMin;
  int controlMax;
  double min;  // the value range
  double max;
  double defaultValue;  // defaultControl is this converted, or the switch's value
  int text;
  const char* format;  // for kTextFormat
  int storedId;        // 0: not stored
  int storedForm;
  int flags;
  // The unit's field holding the value; null for the power switch, the
  // reverb control, layout rows and rows of kind kCustom that the type keeps.
  double suFx::*field;
};

// A type's own double member as a row field: fxField(&suFxDelay::time).
template <class T>
constexpr double suFx::*fxField(double T::*member) {
  return static_cast<double suFx::*>(member);
}

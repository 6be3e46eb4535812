#pragma once
// The sample type code: one small integer naming the layout of interleaved
// PCM frames (channels and encoding). 0 is no layout. Codes 1-5 are mono 8,
// 16 and 24-bit integers, 32 and 64-bit floats; 6-10 the same in stereo.

int sampleTypeCode(int channels, int bits);
bool sampleTypeIsInteger(int code);
int sampleTypeFrameBytes(int code);  // 0 for an unknown code
int sampleTypeBits(int code);        // 0 for an unknown code
int sampleTypeChannels(int code);    // 0 for an unknown code
// 6-10 give 1-5; every other value comes back as it is.
int sampleTypeMono(int code);
// The stereo code of the encoding when channels is 2, else its mono code.
int sampleTypeWithChannels(int code, int channels);

// Bytes for frames, kept below 2^27 so a size never overflows its users.
int pcmBytesFor(int frames, int code);
int pcmFramesFor(int bytes, int code);  // 0 for an unknown code
double sampleTypeMegabytes(double seconds, double rate, int code);
int pcmFramesForMegabytes(double megabytes, int code);  // 0 for an unknown code

// Offset and count of frames first..last within a block starting at base;
// false when first < base or last < first.
bool pcmRangeOffsetCount(int& offset, int& count, int base, int first, int last);
// As pcmRangeOffsetCount, split in halves (half1 = count / 2, the rest in
// half2) with the offset moved past the first half.
bool pcmRangeSplitHalves(int& offset, int& count, int& half1, int& half2, int base,
                         int first, int last);

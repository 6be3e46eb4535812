#pragma once

// The mixing kernels the engine sums its double blocks with (one block per
// channel; a channel set is an array of such blocks, 1 = mono, 2 = left and
// right). They allocate nothing and take the meter peaks in the same pass.
// n is the block length; offset, where given, is the first element used in
// every block.

// channels 0: destination zeroed; else the mean of the first two channels
// (a mono set counts its one channel twice).
bool mixDownToMono(double* destination, const double* const* set,
                   int channels, int n);

// Overwrites the destination set with gain x source, matching the channel
// counts: equal counts copy channel by channel; a stereo source (or more)
// into mono is averaged; mono into stereo (or more) fills both sides;
// destination channels beyond two are zeroed. Other pairings write nothing.
// Answers the largest absolute value written, 0.0 when nothing was.
double mixRouteChannels(double* const* destination, int destinationChannels,
                        const double* const* source, int sourceChannels,
                        double gain, int n);

// Multiplies every block in place; answers the largest absolute result.
double mixScaleBlocks(double* const* set, int channels, double gain, int n);

// Adds leftGain x the first channel to left and rightGain x the second (the
// first again for a mono source) to right. The peaks (either may be null)
// are the largest absolute values added; no source channel adds nothing
// and gives peaks 0.0.
bool mixPanInto(double* left, double* right, const double* const* source,
                int sourceChannels, double leftGain, double rightGain,
                double* leftPeak, double* rightPeak, int offset, int n);

// mixPanInto with one gain and no peaks.
bool mixAddScaled(double* left, double* right, const double* const* source,
                  int sourceChannels, double gain, int offset, int n);

// The plain sum: mixAddScaled with gain 1.
bool mixAdd(double* left, double* right, const double* const* source,
            int sourceChannels, int offset, int n);

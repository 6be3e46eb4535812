#pragma once

#include <cstdint>

class waveBuffer;
class waveDblBuf;
class waveOpContext;
class waveRenderReq;
class waveVoice;

// Bringing sample data to another rate and type code, and pre-rendering a
// sample at a pitch ratio. A change of rate reads the source through the
// shared resampling voice of its type code, so offline conversion sounds
// like playback. Work streams in chunks of about one second through scratch
// blocks of doubles. Interface thread only: the voices are shared.

// The shared voice of a type code 1-10; null for any other value.
waveVoice* waveVoiceForType(int32_t code);

// The smaller channel count of the two codes; 0 when either is unknown.
int32_t sampleTypeCommonChannels(int32_t codeA, int32_t codeB);

// Source frames start .. start + count - 1 into destination at rate and
// code: through doubles at the same rate, else through the source code's
// voice with the range as its loop (the last values lean towards the
// range's first frame). Codes without a common channel count leave the
// destination as it is (true); a count below 1 empties it. A rate below
// 1 Hz (or not finite; the source's too when the rates differ), a range
// outside the source, a result too large for a block, or no memory: false
// with the destination unchanged. destination may be source.
bool waveConvertRange(waveOpContext& ctx, waveBuffer& destination, const waveBuffer& source,
                      int32_t start, int32_t count, double rate, int32_t code);
// The whole buffer in place.
bool waveConvertFormat(waveOpContext& ctx, waveBuffer& buffer, double rate, int32_t code);
// The whole source at the destination's own rate and code.
bool waveConvertFrom(waveOpContext& ctx, waveBuffer& destination, const waveBuffer& source);

// lead frames played once, then loop frames, at ratio times as many mono
// values into block: trunc(lead x ratio + 0.5) + trunc(loop x ratio + 0.5)
// of them; none leaves the block as it is (true). No voice for the code, a
// rate below 1 Hz, a negative or non-numeric ratio or count: false, the
// block unchanged. data may lie in block.
bool waveResample(waveDblBuf& block, const void* data, int32_t lead, int32_t loop,
                  double rate, int32_t code, double ratio);
bool waveResampleWhole(waveDblBuf& block, const void* data, int32_t frames, double rate,
                       int32_t code, double ratio);
// The request's data (a plain request from its start frame) at its pitch
// ratio into block (mono doubles); result describes the block (data, code
// 5, frames) and its loop. A crossfaded loop that loop-fit finds shorter
// than the minimum seconds, or a request that cannot be rendered, falls
// back to a silent block of the request's frames without a loop and false,
// with the shortfall in result (source frames; 0 for other faults).
// result may be the request itself.
bool waveRenderRequest(waveDblBuf& block, waveRenderReq& result, const waveRenderReq& request);

#pragma once
// The arctangent of a float as the calculations use it: the double arctangent
// of the value, stored as a float. FloatAtan gives the very same float for
// every float input, faster: a table of arctangents at k / 32 and a short
// series, in double; a result within a safe margin of a rounding boundary
// between two floats is taken from the library instead. bench/atan_proof.cpp
// compares the two over all 2^32 inputs.
namespace wayglow {

float FloatAtan(float x);

}  // namespace wayglow

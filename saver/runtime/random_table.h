// The program's own table of random numbers and the two generators that
// read and stir it, and the random points on the orb distribution shapes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qz {

constexpr int32_t kRandomTableSize = 16384;

// 15-bit values, filled once at start-up and stirred by every draw.
extern std::array<int32_t, kRandomTableSize> RandomTable;
// Cursor of NextRandomUnit (A) and of NextRandom (B); never reset, so every
// animation of the process continues the same sequence.
extern int32_t RandomCursorA, RandomCursorB;

// Fills the table from a clock-seeded uniform generator: Int(u * 32767).
void InitRandomTable();
// The same fill from a given seed.
void InitRandomTableFromSeed(uint32_t seed);

// Puts known contents into the table (the rest of it becomes 0) and sets
// both cursors to 0. For tests that need known draws.
void LoadRandomTable(const int32_t* values, size_t count);

// Stirs the entry at cursor A with its successor and returns it / 32768:
// [0, 32767/32768].
float NextRandomUnit();
// The same on cursor B, returned as 0..32767.
int16_t NextRandom();

// A random point on shape `type` (0..13; negative counts as 0; 14 and above
// draw nothing and leave x, y, z alone) of radius r around the origin.
void RandomShapePoint(float& x, float& y, float& z, float r, int32_t type);

}  // namespace qz

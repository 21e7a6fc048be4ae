// The skeleton generator belongs to the artgen tool; its source is built into these tests
// directly so that they can make packed skeletons of their own.
#include "tools/artgen/skeleton/skeleton_gen.cpp"

#pragma once
// A time rounded to one decimal the way the best-time record wants it: the float is first read
// as the 7-significant-digit decimal it prints as, then rounded with halves away from zero, so
// 25.05f gives 25.1 and not the 25.0 that its binary value would round to.
float RoundToTenths(float seconds);

/*
 * Makes the windowless backend with its default 540 by 960 size.
 */
#include "platform/Backends.h"
#include "platform/headless/HeadlessBackend.h"

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

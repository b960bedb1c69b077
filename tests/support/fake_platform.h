#pragma once
// The headless platform as the tests use it: any misuse it noticed (a control used after
// it was destroyed, a bitmap freed twice) fails the test that caused it.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace qf::test {

class FakePlatform : public platform::HeadlessPlatform {
public:
  ~FakePlatform() override {
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
  }
};

}  // namespace qf::test

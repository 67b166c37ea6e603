#pragma once
// The sample record of the reference peer (peer/Peer.cs, class Sample), built in our object model, and the peer's
// text form of it computed from our model, so both directions can be compared line by line.
#include <string>

#include "engine/nrbf/nrbf.h"

namespace nrbf_test {

// The class names the sample uses, as the reader must be told them.
engine::nrbf::ReadOptions SampleOptions();

// Sample.Build() of the peer.
engine::nrbf::ObjectPtr BuildSample();

// Peer.Describe(): one "name=value" line per member, then the identity checks of the shared cards.
std::string DescribeSample(const engine::nrbf::Value& root);

}  // namespace nrbf_test

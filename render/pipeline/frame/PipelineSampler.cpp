/*
 * Counts each sampler constructed from a name, for CreatedCount.
 */
#include "render/pipeline/frame/PipelineSampler.h"

namespace Vesk::Rendering::SRP {

PipelineSampler::PipelineSampler(std::string name) : sampler_(std::move(name)) { ++created_; }

} // namespace Vesk::Rendering::SRP

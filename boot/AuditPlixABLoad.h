#pragma once
// The UI toolkit's hook for its shared package bundle: called whenever the toolkit adds a
// package while its shared-bundle slot is empty (first use, and again after a restart
// unloaded every bundle). Opens streaming assets + the alias of "plixsource", descrambling it
// in memory when the scrambler's key text is set; the toolkit puts the result in its slot.
namespace Zemble {
class AssetBundle;
}

class AuditPlixABLoad {
public:
    // The opened bundle, or null when the file is missing, empty or not a bundle.
    static Zemble::AssetBundle* Load();
};

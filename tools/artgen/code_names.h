// The build's name check: every name of art that the game's code writes out must be one the
// manifests (or the endings data) generate, or the code asks for art that no build will hold.
// A name is checked when it is a string literal the check recognises, as below; a literal joined
// with "+" to a part built at run time is not a whole name and is skipped (file names aside).
//
// In all code under the scanned folder:
// - file names: every literal ending ".png", ".jpg" or ".mp3" (not a bare ".png" suffix). It may
//   be relative to any folder or be the tail of a name built at run time, so it matches a
//   generated path it equals or ends after a "/".
// - folders: each literal of an image set's picture list that is not a file name (the first
//   brace list of `ImageSet{...}`, written `.images = {...}` or positionally); the literal
//   assigned to `dataDir`; the first argument of `loadSkeleton(...)`. A folder must be a
//   generated folder from the resource root ("skelo_data/mario"), from "images/"
//   ("common/parman_hoshi") or from a stage's "images/stages/<id>/" ("2/kanojo"), as picture
//   sets look them up; a trailing "/" aside.
//
// In stage code, a file under "stages/<id>/" where <id> is a stage (of the catalogue, or with a
// stage archive folder), also:
// - picture names of image groups (a PNG's file name without ".png"): the last argument of
//   `show(...)` (`group.show("normal")`, `groups.show("彼女", "normal")`), the second argument of
//   `picture(...)`, `has(...)` and `PictureSpot{...}`, the first of `surprise(...)`,
//   `simpleRun(...)` and `resetObjectPosition(...)`, and every literal of a `Names{...}` list.
// - picture patterns (a plain word that names the frames containing it): the last argument of
//   `cycle(...)` and `play(...)`, `std::string("aruku")`. It must be part of a picture name.
//   A subscript (`group["normal"]`) is not read, since the visit's tables are indexed alike:
//   look pictures up with `picture(key, name)`. Names that play by a pattern, or come from lists
//   of another shape, are not seen either: give frame lists as `Names{...}`.
// - skeleton animations: the literal assigned to `animation`, the first literal argument of
//   `changeAnimation`, `setAnimation`, `addAnimation`.
// - skeleton events: the first literal argument of `addEventListener` and `onSkeletonEvent`,
//   except "onStart" and "onComplete".
// Each of these only counts when it is the whole argument: a literal alone or `std::string("...")`.
// Stage code is checked against its own stage's folders and the shared ones, never another
// stage's, so "2/bg.png" in one stage does not match another stage's "2/bg.png". Code of no
// stage (the shell, screens, the stage kit) is checked for files and folders against all art.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/art_names.h"

namespace artgen {

struct CodeName {
    std::string file;  // the source file, as found under the scanned folder
    int line = 0;
    std::string name;
    NameKind kind = NameKind::File;
    std::optional<std::string> stage;  // the stage whose code it is
};

// Every recognised name in the .cpp and .h files under `root`, in file and line order; `art`
// tells which folders under "stages/" are stages.
std::vector<CodeName> findCodeNames(const std::filesystem::path& root, const ArtNames& art);

// The names that match nothing their code may use.
std::vector<CodeName> unknownNames(const std::vector<CodeName>& names, const ArtNames& art);

// "folder", "picture name" and so on, for messages.
const char* kindName(NameKind kind);

} // namespace artgen

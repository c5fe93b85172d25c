#pragma once
// A fingerprint of the game's content, for telling apart the content a run was made with.
// Every regular file under the folder is hashed with its path relative to the folder and its
// bytes, in the byte order of those paths, so the same files give the same stamp on every
// machine, wherever the folder lives and whatever it is called. An empty folder has a stamp too.
#include <string>

namespace tb {

// 16 lower-case hex digits. Throws std::runtime_error naming the folder or the file it cannot read.
std::string contentStamp(const std::string& contentDir);

}  // namespace tb

/*
 * Builds the paths under which pictures are saved, stepping past names already on disk.
 */
#include "colour/GalleryFiles.h"

#include "platform/io/files.h"

namespace colour {

std::string galleryFolder() { return pf::io::persistentDataPath() + "/GalleryImage"; }

std::string galleryFileName(const pf::DateTime& savedAt) { return savedAt.format("yyyy-dd-M-HH-mm-ss") + ".png"; }

std::string newGalleryPath(const std::string& folder, const pf::DateTime& savedAt) {
  const std::string stem = folder + "/" + savedAt.format("yyyy-dd-M-HH-mm-ss");
  std::string path = stem + ".png";
  // Each candidate is rebuilt from stem, so "-3" replaces "-2" and is not added to it.
  for (int n = 2; pf::io::exists(path); ++n) path = stem + "-" + std::to_string(n) + ".png";
  return path;
}

}  // namespace colour

/*
 * Converts between PNG data in memory and bottom-up RGBA pixels through libpng's simplified API.
 * Both directions pass a negative row stride, so a picture encoded and decoded again keeps its row
 * order. Decoding sets the pixels and size only once the whole picture is read, so a failure
 * leaves them untouched. Encoding signals failure with an empty string, which the file writer
 * reports before touching the disk.
 */
#include "engine/render/PngCodec.h"

#include <png.h>

#include <cstring>
#include <limits>

#include "engine/core/AtomicFile.h"

namespace engine {

bool PngCodec::Decode(std::string_view bytes, std::vector<Color32>& pixels, int& width, int& height,
                      std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    error = "not a readable PNG file";
    return false;
  }
  constexpr png_uint_32 kMaxSide = 16384;
  // Must come before the allocation below, which the file's header sizes: at the limit, 16384 x
  // 16384 pixels of 4 bytes take 1 GiB.
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    error = "the PNG picture is too large";
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<Color32> top(static_cast<size_t>(image.width) * image.height);
  // A negative row stride makes libpng fill the buffer bottom row first.
  const png_int_32 stride = -static_cast<png_int_32>(image.width * 4);
  if (png_image_finish_read(&image, nullptr, top.data(), stride, nullptr) == 0) {
    error = std::string("the PNG file is damaged: ") + image.message;
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels = std::move(top);
  return true;
}

std::string PngCodec::Encode(const std::vector<Color32>& pixels, int width, int height) {
  // libpng gets a bare pointer without a length, so a list shorter than width x height would be
  // read past its end.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return {};
  }
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  const png_int_32 stride = -static_cast<png_int_32>(width * 4);
  png_alloc_size_t size = 0;
  // With a null buffer libpng only computes the size needed; the second call writes the bytes.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), stride, nullptr) == 0) {
    return {};
  }
  std::string out(size, '\0');
  if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), stride, nullptr) == 0) {
    return {};
  }
  out.resize(size);
  return out;
}

bool PngCodec::WriteFile(const std::string& path, const std::vector<Color32>& pixels, int width, int height,
                         std::string& error) {
  std::string bytes = Encode(pixels, width, height);
  if (bytes.empty()) {
    error = "cannot encode the picture";
    return false;
  }
  return AtomicFile::Write(path, bytes, &error);
}

}  // namespace engine

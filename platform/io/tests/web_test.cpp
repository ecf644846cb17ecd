/*
 * Exercises the web client end to end against a loopback server, and the picture checks directly
 * on byte strings. A test in the fixture starts a request, then runs engine frames through pump
 * until the request reports done, because results are published on the main thread during a frame.
 * After that it reads status, error, body or image from the request object. Pictures and damaged
 * variants of them are built in memory by the helpers at the top. Limits come from the options of
 * a request or from the settings, and settings must be in place before the request is sent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <stb_image_write.h>

#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/io/web.h"
#include "test_support.h"

using iotest::pump;

namespace {

// A 3x2 picture encoded by stb: red, green, blue / white, black, half-transparent grey.
std::string encodedPicture(bool jpeg) {
  // Six RGBA pixels, top row first. The last one has alpha 128, so the PNG test can tell whether
  // transparency survives.
  const unsigned char px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                              255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 128};
  std::string out;
  // stb may hand over its output in several pieces, so each is appended; the context pointer
  // carries the target string.
  auto sink = [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); };
  // The last argument means something different in each call: for JPEG, 95 is the quality; for
  // PNG, 12 is the row stride, 3 pixels of 4 bytes.
  if (jpeg)
    stbi_write_jpg_to_func(sink, &out, 3, 2, 4, px, 95);
  else
    stbi_write_png_to_func(sink, &out, 3, 2, 4, px, 12);
  return out;
}

// Bitwise CRC-32 as PNG uses it for its chunks. Starting from all ones and inverting at the end
// belong to the definition, so empty input gives 0.
uint32_t crc32(std::string_view bytes) {
  uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) {
    c ^= b;
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// PNG stores integers with the most significant byte first: 13 becomes 00 00 00 0d.
std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The start of a PNG that claims to be w x h pixels: signature and header chunk, no pixels.
std::string pngHeaderClaiming(uint32_t w, uint32_t h) {
  // Eight bits per channel, colour type 6 (RGBA), then compression, filter and interlace at 0. The
  // explicit length of 5 keeps the zero bytes, at which a plain C string would end.
  std::string ihdr = "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
  // The header data is 13 bytes: two sizes of 4 and the five above. The checksum covers the chunk
  // type and data but not the length. It is correct here, so a refusal cannot be put down to a bad
  // checksum.
  return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc32(ihdr)) + std::string(64, '\0');
}

std::string pngOfSize(int w, int h) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 200);
  std::string out;
  auto sink = [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); };
  stbi_write_png_to_func(sink, &out, w, h, 4, px.data(), w * 4);
  return out;
}

// The server is declared before the harness and so is destroyed after it: the engine shuts down
// while the server it may still be talking to exists.
class Web : public ::testing::Test {
 protected:
  iotest::LoopbackServer server;
  pf::test::Harness h{1, iotest::configFor()};
};

}  // namespace

TEST_F(Web, TextGetArrivesOnTheMainThreadDuringAFrame) {
  server.put("/android_marindel.txt", "7;org.example.app;");
  auto r = pf::web::get(server.url("/android_marindel.txt"));
  std::thread::id calledOn;
  long long calledInFrame = -1;
  r->onDone([&](pf::WebRequest& w) {
    calledOn = std::this_thread::get_id();
    calledInFrame = h.frame();
    EXPECT_TRUE(w.isDone());
  });
  // Finished in the background, but nothing is published until a frame runs.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits on the client's count and not by stepping frames, since a frame would publish the result
  // and hide what the next check looks for. The deadline keeps a hung transfer from hanging the
  // test.
  while (pf::web::client().running() > 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(r->isDone());
  h.step();
  ASSERT_TRUE(r->isDone());
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  // The callback ran inside that single step, so the frame number it saw is still the current one.
  EXPECT_EQ(calledInFrame, h.frame());
  EXPECT_TRUE(r->succeeded());
  EXPECT_EQ(r->statusCode(), 200);
  EXPECT_EQ(r->text(), "7;org.example.app;");
  EXPECT_EQ(r->progress(), 1.0f);
}

TEST_F(Web, ErrorRepliesAreErrorsNotBodies) {
  auto r = pf::web::get(server.url("/missing.txt"));
  ASSERT_TRUE(pump(h, r));
  EXPECT_FALSE(r->succeeded());
  // The transfer itself worked, so the status is kept, while the error text is made from it and
  // the body of the reply is dropped.
  EXPECT_EQ(r->statusCode(), 404);
  EXPECT_EQ(r->error(), "HTTP error 404");
  EXPECT_TRUE(r->text().empty());
  // Progress reaches 1 on failure too, because publish sets it whatever the outcome.
  EXPECT_EQ(r->progress(), 1.0f);
}

TEST_F(Web, ConnectionFailureHasNoStatus) {
  // A stopped server supplies an address where nothing answers. Without a reply there is no status
  // to report, so it stays 0.
  iotest::LoopbackServer gone;
  std::string url = gone.url("/x");
  gone.stop();
  auto r = pf::web::get(url);
  ASSERT_TRUE(pump(h, r));
  EXPECT_FALSE(r->succeeded());
  EXPECT_EQ(r->statusCode(), 0);
  EXPECT_FALSE(r->error().empty());
}

TEST_F(Web, ProgressRisesToOne) {
  auto r = pf::web::get(server.url("/chunked/131072"));
  std::vector<float> seen;
  // The condition doubles as a probe: whenever pumpUntil asks whether the request is done, the
  // current progress is recorded first.
  ASSERT_TRUE(iotest::pumpUntil(h, [&] {
    seen.push_back(r->progress());
    return r->isDone();
  }));
  ASSERT_TRUE(r->succeeded()) << r->error();
  EXPECT_EQ(r->bytes().size(), 131072u);
  EXPECT_EQ(r->progress(), 1.0f);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  bool between = false;
  // A value strictly between 0 and 1 can only have come from the running transfer, since publish
  // jumps straight to 1.
  for (float p : seen) between = between || (p > 0 && p < 1);
  EXPECT_TRUE(between) << "no progress seen between 0 and 1";
}

TEST_F(Web, PicturesDecodeToPixels) {
  server.put("/pic.png", encodedPicture(false));
  server.put("/pic.jpg", encodedPicture(true));
  server.put("/not-a-picture.png", "<html>error page</html>");
  auto png = pf::web::getTexture(server.url("/pic.png"));
  auto jpg = pf::web::getTexture(server.url("/pic.jpg"));
  auto bad = pf::web::getTexture(server.url("/not-a-picture.png"));
  // The three requests run side by side; the frames stepped for one also publish the others as
  // they finish.
  ASSERT_TRUE(pump(h, png) && pump(h, jpg) && pump(h, bad));

  ASSERT_TRUE(png->succeeded()) << png->error();
  const pf::DecodedImage& img = png->image();
  ASSERT_EQ(img.width, 3);
  ASSERT_EQ(img.height, 2);
  ASSERT_EQ(img.rgba.size(), 24u);
  EXPECT_EQ(std::vector<uint8_t>(img.rgba.begin(), img.rgba.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
  // Colour stays at 128 next to alpha 128, so the pixels are not premultiplied; that would give
  // about 64.
  EXPECT_EQ(std::vector<uint8_t>(img.rgba.end() - 4, img.rgba.end()), (std::vector<uint8_t>{128, 128, 128, 128}));
  EXPECT_EQ(png->bytes(), encodedPicture(false));  // the raw bytes stay for caching

  ASSERT_TRUE(jpg->succeeded()) << jpg->error();
  EXPECT_EQ(jpg->image().width, 3);
  // JPEG is lossy, so red is checked to within 40 and not exactly.
  EXPECT_NEAR(jpg->image().rgba[0], 255, 40);

  EXPECT_FALSE(bad->succeeded());
  // The reply arrived well, hence 200; it was decoding that turned it into a failure.
  EXPECT_EQ(bad->statusCode(), 200);
  EXPECT_NE(bad->error().find("not a PNG or JPEG"), std::string::npos);
  EXPECT_TRUE(bad->image().empty());
}

TEST_F(Web, SlowReplyTimesOut) {
  pf::WebOptions o;
  o.timeoutSeconds = 0.3;
  auto start = std::chrono::steady_clock::now();
  auto r = pf::web::get(server.url("/slow"), o);
  ASSERT_TRUE(pump(h, r, 5));
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(r->succeeded());
  EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
  // Wide enough for a busy machine with a time-out of 0.3 s, yet below the 5 s that pump allows.
  EXPECT_LT(took, 3.0);
}

TEST_F(Web, TimeoutComesFromTheSettingsByDefault) {
  // send reads this setting when the options carry a negative time-out, so it has to be set before
  // the request is made.
  pf::settings().set("net.timeoutSeconds", "0.3");
  auto r = pf::web::get(server.url("/slow"));
  ASSERT_TRUE(pump(h, r, 5));
  EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
}

// A sound PNG with a chunk before its end that declares about 2 GiB and holds a few bytes.
static std::string pngWithOverlongChunk() {
  std::string png = encodedPicture(false);
  // The closing IEND chunk is the last 12 bytes of a PNG: length, type and checksum of 4 bytes
  // each, with no data between.
  std::string end = png.substr(png.size() - 12);
  png.resize(png.size() - 12);
  // The length field reads as 0x7e7e7e17, which is 2122219031 bytes, while just 16 filler bytes
  // and the end chunk follow it.
  return png + std::string("\x7e\x7e\x7e\x17IDAT", 8) + std::string(16, '~') + end;
}

// Only PNG and JPEG reach the decoder, and only up to the size cap; everything else the decoder
// library could read is refused by its first bytes.
TEST(Pictures, OnlyPngAndJpegWithinTheSizeCapDecode) {
  std::string bmp = "BM" + std::string(52, '\0');
  // The reason is matched as a part of the error text, so the wording around it may change. In the
  // cut header case, 33 bytes are the 8-byte signature plus the 25-byte header chunk; the nine
  // bytes after them are fewer than the 12 the smallest chunk needs.
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;  // "" when it decodes
  } cases[] = {
      {"png", encodedPicture(false), ""},
      {"jpeg", encodedPicture(true), ""},
      {"png at the cap", pngOfSize(pf::kMaxPictureSide, 1), ""},
      {"png one pixel wider than the cap", pngOfSize(pf::kMaxPictureSide + 1, 1), "larger than 4096 x 4096"},
      {"png claiming 16384 x 16384", pngHeaderClaiming(16384, 16384), "larger than 4096 x 4096"},
      {"png claiming 2^31-1 x 1", pngHeaderClaiming(0x7fffffff, 1), "not a PNG or JPEG"},
      {"16-bit PGM of 25 bytes", std::string("P5\n3 1\n65535\n", 13) + std::string(12, '\xff'), "not a PNG or JPEG"},
      {"PPM", "P6\n1 1\n255\n\xff\x00\x00", "not a PNG or JPEG"},
      {"PSD", "8BPS" + std::string(40, '\x01'), "not a PNG or JPEG"},
      {"HDR", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n\x01\x01\x01\x01", "not a PNG or JPEG"},
      {"PIC", std::string("\x53\x80\xf6\x34", 4) + std::string(200, '\0'), "not a PNG or JPEG"},
      {"GIF", "GIF89a" + std::string(30, '\0'), "not a PNG or JPEG"},
      {"BMP", bmp, "not a PNG or JPEG"},
      {"empty", "", "not a PNG or JPEG"},
      {"png with a chunk declared longer than the file", pngWithOverlongChunk(), "runs past the end"},
      {"png ending in a cut chunk header", encodedPicture(false).substr(0, 33) + std::string("\x7e\x7e\x7e\x17IDAT\x08", 9),
       "runs past the end"},
      {"png signature then garbage", std::string("\x89PNG\r\n\x1a\n", 8) + "garbage", "not a PNG or JPEG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    auto img = pf::decodeImage(c.bytes, &why);
    // The checks alone, as pictures loaded by name run them before decoding later, agree.
    std::string inspected;
    auto size = pf::probeImage(c.bytes, &inspected);
    // Both functions must reach the same verdict: the same text when a picture is refused, the
    // same size when it is accepted.
    if (*c.reason) {
      EXPECT_FALSE(img);
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
      EXPECT_FALSE(size);
      EXPECT_EQ(inspected, why);
    } else {
      ASSERT_TRUE(img) << why;
      EXPECT_FALSE(img->empty());
      ASSERT_TRUE(size) << inspected;
      EXPECT_EQ(size->width, img->width);
      EXPECT_EQ(size->height, img->height);
    }
  }
}

// A JPEG whose scan uses tables it never defines (found by the fuzzer: the first decoder
// read them from uninitialised memory and crashed now and then).
static std::string jpegWithUndefinedTables() {
  static const char bytes[] =
      "\xff\xd8\xff\xe0\x00\x27\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00"
      "\x43\x00\x06\x04\x41\x05\x06\x05\x04\x06\x28\x28\x28\x28\x28\x28\x28\x28\x28\xff\xc0\x00\x11\x08"
      "\x00\x06\x00\x08\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xc4\x00\x15\x00\x01\x01\x00\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x07\xff\xc4\x00\x17\x10\x01\x00\x03\x00\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x03\x15\x61\xff\xc4\x00\x15\x01\x01\x01\x00\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x07\xff\xc4\x00\x19\x01\x00\x02\x03\x01\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x01\x16\x53\x02\xff\xda\x00\x0c\x03\x01\x00\x02"
      "\x11\x03\x11\x00\x3f\x00\x89\xdd\xcb\xa0\x27\x61\x67\xb4\x9f\xff\xd9";
  // sizeof counts the terminating zero of the literal, hence the minus one. Giving a length also
  // keeps the zero bytes inside the data.
  return std::string(bytes, sizeof bytes - 1);
}

// Damaged JPEG data is refused, with a reason, the same way every time; none decodes to a picture
// partly made up.
TEST(Pictures, DamagedJpegIsRefusedEveryTime) {
  const std::string sound = encodedPicture(true);
  const size_t scan = sound.find("\xff\xda");  // the start of its scan
  ASSERT_NE(scan, std::string::npos);
  // The overwritten case replaces two bytes and keeps the total length. The scan header of a
  // three-component JPEG takes 14 bytes with its marker, so offset 20 lies in the compressed data
  // behind it.
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"a scan using tables never defined", jpegWithUndefinedTables(), "table 0x00 was not defined"},
      {"cut inside its scan", sound.substr(0, sound.size() - 8), "damaged JPEG picture (Premature end"},
      {"cut before its scan", sound.substr(0, scan), "not a PNG or JPEG picture"},
      {"its scan's data overwritten by a marker", sound.substr(0, scan + 20) + "\xff\xd0" + sound.substr(scan + 22),
       "damaged JPEG picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string first;
    EXPECT_FALSE(pf::decodeImage(c.bytes, &first));
    EXPECT_NE(first.find(c.reason), std::string::npos) << first;
    // The same bytes are decoded again, since a decoder that depended on leftover memory could
    // answer differently from one run to the next.
    for (int again = 0; again < 3; ++again) {
      std::string why;
      EXPECT_FALSE(pf::decodeImage(c.bytes, &why));
      EXPECT_EQ(why, first);
    }
  }
}

TEST_F(Web, WorkThatThrowsOnTheBackgroundThreadFailsTheRequest) {
  server.put("/list.txt", "1;x;");
  // The processor runs on the client's background thread. An exception there must become this
  // request's error and leave the thread alive, which the second request below proves.
  auto r = pf::web::client().send(server.url("/list.txt"), {}, [](pf::WebResult&) -> std::string {
    throw std::length_error("basic_string::_M_create");
  });
  ASSERT_TRUE(pump(h, r));
  EXPECT_FALSE(r->succeeded());
  EXPECT_NE(r->error().find("basic_string::_M_create"), std::string::npos) << r->error();
  auto next = pf::web::get(server.url("/list.txt"));
  ASSERT_TRUE(pump(h, next));
  EXPECT_TRUE(next->succeeded()) << "the client goes on serving";
}

TEST_F(Web, BodiesAboveTheLimitAreRefused) {
  iotest::TempDir dir;
  ASSERT_TRUE(pf::io::writeFile(dir.path + "/big.bin", std::string(5000, 'b')));
  server.put("/small.txt", std::string(4000, 's'));
  server.put("/big.png", pngOfSize(64, 64));
  // The 4000-byte text serves two rows: it passes under a limit of 4096 and fails against the
  // setting of 1000.
  struct Case {
    const char* what;
    std::string url;
    bool picture;
    uint64_t maxBytes;  // 0: from the settings
    bool succeeds;
  } cases[] = {
      {"within the limit", server.url("/small.txt"), false, 4096, true},
      {"declared length above the limit", server.url("/chunked/200000"), false, 4096, false},
      {"endless body without a length", server.url("/endless"), false, 1 << 20, false},
      {"local file above the limit", "file://" + dir.path + "/big.bin", false, 4096, false},
      {"list limit from the settings", server.url("/small.txt"), false, 0, false},
      {"picture limit from the settings", server.url("/big.png"), true, 0, false},
  };
  // These values matter to the rows with a limit of 0, where send picks one of the two settings by
  // whether the request decodes a picture. The other rows carry their own limit.
  pf::settings().set("net.maxBodyBytes", "1000");
  pf::settings().set("net.maxPictureBytes", "100");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pf::WebOptions o;
    o.maxBytes = c.maxBytes;
    auto r = c.picture ? pf::web::getTexture(c.url, o) : pf::web::get(c.url, o);
    ASSERT_TRUE(pump(h, r));
    EXPECT_EQ(r->succeeded(), c.succeeds) << r->error();
    if (!c.succeeds) {
      EXPECT_NE(r->error().find("larger than"), std::string::npos) << r->error();
      // Nothing partial is left behind, even for the endless reply, of which bytes had already
      // been received.
      EXPECT_TRUE(r->bytes().empty());
    }
  }
}

// A body saved to a file never sits in memory; a failed request leaves no file, and a link planted
// at the name is replaced, not written through.
TEST_F(Web, BodiesSavedToAFile) {
  iotest::TempDir dir;
  ASSERT_TRUE(pf::io::writeFile(dir.path + "/victim", "precious"));
  std::filesystem::create_symlink(dir.path + "/victim", dir.path + "/saved");
  pf::WebOptions o;
  o.saveTo = dir.path + "/saved";
  auto ok = pf::web::get(server.url("/chunked/200000"), o);
  ASSERT_TRUE(pump(h, ok));
  ASSERT_TRUE(ok->succeeded()) << ok->error();
  // The bytes went straight to disk, so the body stays empty and the size is known from
  // bytesReceived.
  EXPECT_TRUE(ok->bytes().empty());
  EXPECT_EQ(ok->bytesReceived(), 200000u);
  EXPECT_EQ(pf::io::readFile(dir.path + "/saved"), std::string(200000, 'x'));
  EXPECT_EQ(pf::io::readFile(dir.path + "/victim"), "precious");

  // The same name is used again: the file saved above is removed when this transfer starts, and
  // what this one writes is removed once it passes 1 MiB.
  o.maxBytes = 1 << 20;
  auto endless = pf::web::get(server.url("/endless"), o);
  ASSERT_TRUE(pump(h, endless));
  EXPECT_NE(endless->error().find("larger than"), std::string::npos) << endless->error();
  EXPECT_FALSE(pf::io::exists(dir.path + "/saved"));
}

// The time-out is on connecting and on going without progress, not on the whole transfer.
TEST_F(Web, SlowButSteadyTransferSucceedsAndAStalledOneFails) {
  pf::WebOptions o;
  o.timeoutSeconds = 1;
  auto start = std::chrono::steady_clock::now();
  // Pieces come 250 ms apart, well within the time-out of 1 s, although the 14 of them together
  // take longer than it.
  auto steady = pf::web::get(server.url("/drip/14/250"), o);  // about 3.5 s in all
  auto stalled = pf::web::get(server.url("/stall/100"), o);
  // The stalled request is awaited first. Waiting for the steady one before it would add those 3.5
  // s to the measured time and hide when the stall was noticed.
  ASSERT_TRUE(pump(h, stalled, 10));
  double stalledAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(pump(h, steady, 20));
  double steadyAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(stalled->succeeded());
  EXPECT_NE(stalled->error().find("timed out"), std::string::npos) << stalled->error();
  EXPECT_LT(stalledAfter, 4.0);
  ASSERT_TRUE(steady->succeeded()) << steady->error();
  EXPECT_EQ(steady->bytes().size(), 14u * 256u);
  EXPECT_GT(steadyAfter, 3.0) << "longer than the time-out in all";
}

TEST_F(Web, CancelEndsTheRequestAtOnce) {
  auto r = pf::web::get(server.url("/slow"));
  int calls = 0;
  r->onDone([&](pf::WebRequest&) { ++calls; });
  h.step();
  r->cancel();
  // cancel publishes on the calling thread, so the outcome is there without another frame.
  EXPECT_TRUE(r->isDone());
  EXPECT_TRUE(r->cancelled());
  EXPECT_EQ(r->error(), "Request cancelled");
  // The background side ends a little later. Frames keep running meanwhile, so deliver meets the
  // late result and has to drop it, the request being done already.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (pf::web::client().running() > 0 && std::chrono::steady_clock::now() < end) h.step();
  EXPECT_EQ(pf::web::client().running(), 0u);
  // One more frame picks up a result queued after the last step; neither the number of calls nor
  // the error may change.
  h.step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(r->error(), "Request cancelled");
}

TEST_F(Web, FileAddressesReadLocalFiles) {
  iotest::TempDir dir;
  ASSERT_TRUE(pf::io::writeFile(dir.path + "/my pic.png", encodedPicture(false)));
  // Both addresses name the same file, once with the space written as %20 and once bare.
  auto text = pf::web::get("file://" + dir.path + "/my%20pic.png");
  auto pic = pf::web::getTexture("file://" + dir.path + "/my pic.png");
  auto missing = pf::web::get("file://" + dir.path + "/none.txt");
  ASSERT_TRUE(pump(h, text) && pump(h, pic) && pump(h, missing));
  EXPECT_TRUE(text->succeeded());
  EXPECT_EQ(text->bytes(), encodedPicture(false));
  EXPECT_EQ(pic->image().width, 3);
  EXPECT_FALSE(missing->succeeded());
  EXPECT_NE(missing->error().find("Cannot read file"), std::string::npos);
}

TEST_F(Web, OtherSchemesAreRefused) {
  // send refuses these without starting a transfer, yet the refusal is still published by a frame
  // like other results.
  for (const char* url : {"ftp://127.0.0.1/x", "gopher://x", "not a url", ""}) {
    auto r = pf::web::get(url);
    ASSERT_TRUE(pump(h, r, 2)) << url;
    EXPECT_FALSE(r->succeeded());
    EXPECT_NE(r->error().find("Unsupported address"), std::string::npos) << url;
  }
}

TEST_F(Web, BlockingWaitForLocalReads) {
  iotest::TempDir dir;
  ASSERT_TRUE(pf::io::writeFile(dir.path + "/loc.json", R"({"items":[]})"));
  auto r = pf::web::get("file://" + dir.path + "/loc.json");
  // wait blocks without running a frame and delivers the result itself, so the text can be read
  // right away.
  ASSERT_TRUE(pf::web::client().wait(*r, 5));
  EXPECT_EQ(r->text(), R"({"items":[]})");
}

// A forced value wins over the setting, and nullopt hands control back to it. The last reset also
// matters to later tests, because the forced value is a global that outlives the harness.
TEST(Reachability, ForcedOrFromTheSetting) {
  pf::test::Harness h{1, iotest::configFor()};
  pf::settings().set("net.reachable", "false");
  EXPECT_FALSE(pf::web::internetReachable());
  pf::settings().set("net.reachable", "true");
  EXPECT_TRUE(pf::web::internetReachable());
  pf::web::setInternetReachable(false);
  EXPECT_FALSE(pf::web::internetReachable());
  pf::web::setInternetReachable(std::nullopt);
  EXPECT_TRUE(pf::web::internetReachable());
}

namespace {
// A throw-away self-signed certificate for 127.0.0.1.
struct SelfSigned {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  SelfSigned() {
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from now for 3600 seconds, so the refusal is not due to the dates.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the fields set above; changing one
    // afterwards would invalidate it.
    X509_sign(cert, key, EVP_sha256());
  }
  // The certificate holds its own reference to the key, so each of the two is freed once here.
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};
}  // namespace

TEST(WebTls, UntrustedCertificateIsRefused) {
  SelfSigned id;
  httplib::SSLServer server(id.cert, id.key);
  server.Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("body", "text/plain"); });
  // Binding before the thread starts makes the port number known here, and no fixed port is
  // needed.
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread t([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  pf::test::Harness h{1, iotest::configFor()};
  auto r = pf::web::get("https://127.0.0.1:" + std::to_string(port) + "/secret");
  // The outcome is kept and asserted only after the server has stopped and the thread is joined: a
  // failing ASSERT returns at once, and destroying a joinable thread ends the program.
  bool done = pump(h, r);
  server.stop();
  t.join();
  ASSERT_TRUE(done);
  EXPECT_FALSE(r->succeeded());
  EXPECT_TRUE(r->text().empty());
  EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
}

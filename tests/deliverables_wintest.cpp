// The two deliverables are built next to the tests: the effect library and
// the screen-saver program with its version resource and its manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/wine_support.h"

namespace {

// True only for a path that exists and is not a folder; a missing path gives
// INVALID_FILE_ATTRIBUTES and so false.
bool IsFile(const std::string& path) {
  DWORD attr = GetFileAttributesA(path.c_str());
  return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

// The PE headers of a built file (same machine as this test program).
bool ReadNtHeaders(const std::string& path, IMAGE_NT_HEADERS& nt) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file into memory; a file that cannot be opened leaves the vector empty, which
  // the size check below turns into false.
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < sizeof(IMAGE_DOS_HEADER)) return false;
  IMAGE_DOS_HEADER dos;
  memcpy(&dos, bytes.data(), sizeof dos);
  // e_lfanew is the offset of the NT headers; a negative one would wrap to a huge size_t, so it is
  // refused before the cast.
  if (dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0) return false;
  size_t at = static_cast<size_t>(dos.e_lfanew);
  // The whole NT header must lie inside the file: with e_lfanew 64 the file needs at least 64 +
  // sizeof nt bytes.
  if (at + sizeof nt > bytes.size()) return false;
  memcpy(&nt, bytes.data() + at, sizeof nt);
  return nt.Signature == IMAGE_NT_SIGNATURE;
}

TEST(Deliverables, BothFilesExist) {
  // BinDir is streamed on failure, so a wrong output folder shows in the message.
  EXPECT_TRUE(IsFile(qz::test::BinDir() + "KELDRA.dll")) << qz::test::BinDir();
  EXPECT_TRUE(IsFile(qz::test::BinDir() + "QORV Zavad.scr")) << qz::test::BinDir();
}

TEST(Deliverables, LibraryIsADllAndSaverAGuiProgram) {
  IMAGE_NT_HEADERS nt{};
  ASSERT_TRUE(ReadNtHeaders(qz::test::BinDir() + "KELDRA.dll", nt));
  // IMAGE_FILE_DLL is the header bit that marks the image as a library rather than a program.
  EXPECT_TRUE(nt.FileHeader.Characteristics & IMAGE_FILE_DLL);
  ASSERT_TRUE(ReadNtHeaders(qz::test::BinDir() + "QORV Zavad.scr", nt));
  EXPECT_FALSE(nt.FileHeader.Characteristics & IMAGE_FILE_DLL);
  // The GUI subsystem means no console window opens when the saver starts.
  EXPECT_EQ(nt.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

TEST(Deliverables, SaverCarriesItsVersionResource) {
  std::string scr = qz::test::BinDir() + "QORV Zavad.scr";
  DWORD handle = 0;
  // A size of 0 means the file has no version resource or could not be read; handle is an out
  // value the call sets to zero.
  DWORD size = GetFileVersionInfoSizeA(scr.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(scr.c_str(), 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  // The root query "\\" yields the fixed block, whose signature 0xFEEF04BD shows the block is a
  // real VS_FIXEDFILEINFO.
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &len));
  ASSERT_GE(len, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // dwFileVersionMS holds the major part in its high word and the minor in its low word; the low
  // word of the LS half is the fourth part.
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 4);   // major
  EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), 2);   // minor
  EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), 1000);  // revision
  EXPECT_EQ(HIWORD(fixed->dwProductVersionMS), 4);
  EXPECT_EQ(LOWORD(fixed->dwProductVersionMS), 2);
  EXPECT_EQ(LOWORD(fixed->dwProductVersionLS), 1000);

  struct LangCodePage { WORD lang, codePage; };
  LangCodePage* tr = nullptr;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&tr), &len));
  ASSERT_GE(len, sizeof(LangCodePage));
  char key[64];
  // The first translation entry's language and code page, each as four hex digits, name the string
  // table that holds ProductName.
  wsprintfA(key, "\\StringFileInfo\\%04x%04x\\ProductName", tr->lang, tr->codePage);
  char* name = nullptr;
  ASSERT_TRUE(VerQueryValueA(info.data(), key, reinterpret_cast<void**>(&name), &len)) << key;
  EXPECT_STREQ(name, "QORV Zavad");
}

// Collects the ids of the entries of a resource type (0 for a named one).
BOOL CALLBACK CollectIds(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids) {
  // The vector arrives through the LONG_PTR parameter; an integer id is stored as its value, a
  // named entry as 0.
  reinterpret_cast<std::vector<ULONG_PTR>*>(ids)->push_back(IS_INTRESOURCE(name) ? reinterpret_cast<ULONG_PTR>(name)
                                                                                 : 0);
  // Returning TRUE keeps the enumeration going over every entry.
  return TRUE;
}

// The manifest as Windows finds it: one, id 1, the program run as the user
// who starts it (no virtual store), nothing else asked for.
TEST(Deliverables, SaverCarriesOneManifestRunningAsInvoker) {
  const std::string scr = qz::test::BinDir() + "QORV Zavad.scr";
  // Loaded as a data file, so none of its code runs while its resources are read.
  HMODULE m = LoadLibraryExA(scr.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(m, nullptr);
  std::vector<ULONG_PTR> names;
  EnumResourceNamesA(m, RT_MANIFEST, &CollectIds, reinterpret_cast<LONG_PTR>(&names));
  // Exactly one manifest with id 1: a named manifest would add a 0 and a second one another entry.
  EXPECT_EQ(names, std::vector<ULONG_PTR>{1});
  HRSRC r = FindResourceA(m, MAKEINTRESOURCEA(1), RT_MANIFEST);
  ASSERT_NE(r, nullptr);
  const char* data = static_cast<const char*>(LockResource(LoadResource(m, r)));
  ASSERT_NE(data, nullptr);
  // The resource has no terminating NUL, so its length comes from SizeofResource; the text is
  // copied before FreeLibrary releases the module.
  const std::string text(data, SizeofResource(m, r));
  FreeLibrary(m);
  EXPECT_NE(text.find("<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">"),
            std::string::npos);
  EXPECT_NE(text.find("<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">"), std::string::npos);
  EXPECT_NE(text.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"), std::string::npos);
  for (const char* unwanted : {"dependency", "compatibility", "supportedOS", "dpiAware"})
    EXPECT_EQ(text.find(unwanted), std::string::npos) << unwanted;
  // Printed so the test log shows the manifest that was found.
  std::printf("%s\n", text.c_str());
}

}  // namespace

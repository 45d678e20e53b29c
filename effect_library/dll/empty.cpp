// The shared library's own translation unit; its code lives in keldra_core.
namespace keldra {
int LibraryUnitAnchor() { return 0; }
}  // namespace keldra

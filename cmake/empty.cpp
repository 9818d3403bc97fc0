// Placeholder so a subsystem without sources still forms a library.
namespace cantovo_empty { int Unused = 0; }

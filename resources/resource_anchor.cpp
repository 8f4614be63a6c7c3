// The resource library's own code is only this anchor: its content is the embedded
// pictures, tables and help pages that qt_add_resources attaches to it.
void ZentuResourcesAnchor() {}

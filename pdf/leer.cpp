// The PDF writer: object model, device and export (pdf/objects, pdf/device, pdf/export, pdf/fonts).

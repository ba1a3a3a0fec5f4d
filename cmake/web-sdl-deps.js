// SDL's sound code calls these JavaScript helpers of the compiler's library by name; listing
// them as this stub's dependencies makes the link keep them.
mergeInto(LibraryManager.library, {
  ap_sdl_js_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  ap_sdl_js_deps: function () {},
});

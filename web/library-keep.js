// SDL's browser audio calls two helpers of the compiler's JavaScript library by name, which the
// link would otherwise leave out.
mergeInto(LibraryManager.library, {
  racer_keep_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  racer_keep_audio_helpers: function() {},
});

{
 "name": "Zemble/Lit",
 "passes": [
  {
   "name": "Forward",
   "tags": {
    "LightMode": "Forward"
   }
  },
  {
   "name": "ShadowCaster",
   "tags": {
    "LightMode": "ShadowCaster"
   }
  },
  {
   "name": "DepthOnly",
   "tags": {
    "LightMode": "DepthOnly"
   }
  }
 ]
}